// sab_len: the divider.
#include <string>
#include <vector>

#include "divider/divider.h"
#include "divider/run.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  common::Console console = common::openConsole("sab_len");
  sab_len::Divider d(console);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int code = sab_len::runDivider(d, args);
  // An error number left in the state outranks runDivider's own code; removeJournal, for one,
  // leaves its failure there to be reported here.
  if (d.state.runtimeError != 0) {
    return common::reportRuntimeError(console, d.state.runtimeError);
  }
  common::consoleFlush(console);  // nothing held back at the exit
  return code;
}
