// yrn: the fee monitor.
#include <string>
#include <vector>

#include "monitor/accounting/monitor.h"
#include "monitor/driver/run.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  common::Console console = common::openConsole("yrn");
  yrn::Monitor m(console);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const yrn::RunEnd end = yrn::runMonitor(m, args);
  // The code has two meanings: for kRuntimeError it is an error number that reportRuntimeError
  // turns into the exit status, otherwise it is the exit status itself.
  if (end.kind == yrn::RunEnd::kRuntimeError) {
    return common::reportRuntimeError(console, end.code);
  }
  common::consoleFlush(console);  // nothing held back at the exit
  return end.code;
}
