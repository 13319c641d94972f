// yrn: the fee monitor.
#include <string>
#include <vector>

#include "monitor/driver/monitor.h"
#include "monitor/driver/run.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  Console console = openConsole();
  Monitor m(console);
  std::vector<std::string> args(argv + 1, argv + argc);
  return runMonitor(m, args);
}
