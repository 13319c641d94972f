// yrn: the fee monitor.
#include <string>
#include <vector>

#include "monitor/driver/monitor.h"
#include "monitor/driver/run.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  common::Console console = common::openConsole();
  yrn::Monitor m(console);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int code = yrn::runMonitor(m, args);
  if (m.run.runtimeError != 0) {
    return common::reportRuntimeError(console, m.run.runtimeError);
  }
  return code;
}
