#include "divider/run.h"

#include <optional>

#include "divider/archive.h"
#include "divider/checks.h"
#include "divider/command_line.h"
#include "divider/divide.h"
#include "divider/dry_run.h"
#include "divider/journal.h"
#include "divider/options.h"
#include "divider/screens.h"
#include "platform/environment.h"
#include "platform/file_identity.h"
#include "platform/own_files.h"

namespace sab_len {

using namespace common;

namespace {

int finish(Divider& d, int code) {
  consoleFlush(d.console);
  return code;
}

bool hasLines(const Divider& d, const std::string& split) {
  const FileIdentity there = identityOfName(split);
  return isOwnRegularFile(there, d.state.filesOwner) && fileSize(split) > 0;
}

}  // namespace

int runDivider(Divider& d, const std::vector<std::string>& args) {
  // Defaults are the member initialisers of the records in d. A command
  // line that cannot be read as meant: nothing runs.
  const CommandLineSlips slips = commandLineSlips(args);
  if (!slips.error.empty()) {
    consoleHint(d.console, slips.error);
    return finish(d, kBadOptionExitCode);
  }
  for (const std::string& hint : slips.hints) consoleHint(d.console, hint);
  if (const std::optional<common::Shell> shell = asksForCompletion(args)) {
    writeCompletionScript(d.console, *shell);
    return finish(d, 0);
  }
  if (holdsOption(kOptions, args, OptionSetting::Completion)) {
    consoleHint(d.console, "--completion: the shell is bash, zsh or fish");
    return finish(d, kBadOptionExitCode);
  }
  if (asksForHelpList(args)) {
    writeHelpList(d.console);
    return finish(d, 0);
  }
  if (asksForVersionLine(args)) {
    writeVersionLine(d.console);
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
  if (int code = checkCutOff(d)) return finish(d, code);
  if (int code = checkInputAndChooseTemp(d, environmentValue("TMP"))) return finish(d, code);
  // Says where the lines would go and ends before anything is touched.
  if (d.settings.dryRun) return finish(d, dryRun(d));
  // Nothing the run makes, the archiver's files included, gets a permission
  // bit that the log lacks.
  limitNewFileModes(d.state.logId.mode);
  if (int code = recoverFromJournal(d)) return finish(d, code);
  if (d.settings.packSplit) finishStoppedPacking(d);
  Division div;
  if (int code = divideLog(d, div)) return finish(d, code);
  // With -A, a split file that a stopped run left unpacked is packed too.
  const std::string split = splitPathOf(d);
  int packed = 0;
  if (d.settings.packSplit && !d.settings.dropSplit &&
      (d.state.wroteSplit || hasLines(d, split))) {
    packed = packSplitFile(d, split);
  }
  // Packing takes a while; what a terminal program wrote meanwhile to the
  // log it holds open is carried last.
  const int finished = finishDivision(d, div);
  return finish(d, packed != 0 ? packed : finished);
}

}  // namespace sab_len
