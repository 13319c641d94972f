// sab_len: the divider.
#include <string>
#include <vector>

#include "divider/divider.h"
#include "divider/run.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  Console console = openConsole();
  Divider d(console);
  std::vector<std::string> args(argv + 1, argv + argc);
  return runDivider(d, args);
}
