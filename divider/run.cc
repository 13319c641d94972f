#include "divider/run.h"

#include <algorithm>

#include "divider/checks.h"
#include "divider/command_line.h"
#include "divider/divide.h"
#include "divider/screens.h"
#include "platform/environment.h"

namespace sab_len {

using namespace common;

namespace {

int finish(Divider& d, int code) {
  consoleFlush(d.console);
  return code;
}

}  // namespace

int runDivider(Divider& d, const std::vector<std::string>& args) {
  // Defaults are the member initialisers of the records in d.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    writeHelpList(d.console);
    return finish(d, 0);
  }
  switch (readCommandLine(d.settings, args)) {
    case CommandLineEnd::Usage:
      writeUsageScreen(d.console);
      return finish(d, 0);
    case CommandLineEnd::Version:
      writeVersionScreen(d.console);
      return finish(d, 0);
    case CommandLineEnd::Run:
      break;
  }
  // No log to divide (also no arguments at all): say how it is used.
  if (d.settings.inputLog.empty()) {
    writeUsageScreen(d.console);
    return finish(d, 0);
  }
  if (int code = checkInputAndChooseTemp(d, environmentValue("TMP"))) return finish(d, code);
  return finish(d, divideLog(d));
}

}  // namespace sab_len
