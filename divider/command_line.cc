/*
 * Turns the arguments into settings, or into the answer that a screen, a list or a script is
 * wanted instead of a run. All the functions read by the one table kOptions, so they agree on what
 * is an option and what is a path. The asksFor functions search the whole command line and are
 * meant to be called first; readCommandLine then skips the options they answer.
 */
#include "divider/command_line.h"

#include "common/option_table.h"
#include "common/text.h"
#include "divider/options.h"

namespace sab_len {

using common::addSeparator;
using common::ArgumentKind;
using common::cutText;

CommandLineEnd readCommandLine(DividerSettings& s, const std::vector<std::string>& args) {
  int paths = 0;
  for (size_t at = 0; at < args.size();) {
    const common::OptionArgument<OptionSetting> arg = common::readArgument(kOptions, args, at);
    const std::string& given = args[at];
    // Moved on before any branch can continue, or an ignored argument would be read again forever.
    at = arg.next;
    // An option letter of no row is ignored, as is a lone "-".
    if (arg.kind == ArgumentKind::Unknown) continue;
    if (arg.kind == ArgumentKind::Option) {
      switch (arg.option->setting) {
        // A later -P replaces an earlier one, so "-P930301 -P" ends with no cut-off.
        case OptionSetting::CutOff: s.cutOff = cutText(arg.value); break;
        case OptionSetting::DropSplit: s.dropSplit = true; break;
        case OptionSetting::PackSplit: s.packSplit = true; break;
        case OptionSetting::DryRun: s.dryRun = true; break;
        // Settings read so far stay set, while later arguments are not looked at: "-E -? -A" sets
        // dropSplit but not packSplit.
        case OptionSetting::UsageScreen: return CommandLineEnd::Usage;
        case OptionSetting::VersionScreen: return CommandLineEnd::Version;
        case OptionSetting::HelpList:  // written before the reading
        case OptionSetting::VersionLine:
        case OptionSetting::Completion:
          break;
      }
      continue;
    }
    // Counts every path, an empty one too, so that "" followed by "b" makes b the output
    // directory. A third path is counted and dropped.
    ++paths;
    // Paths are the system's bytes, never cut.
    if (paths == 1) s.inputLog = given;
    if (paths == 2) s.outputDir = addSeparator(given);
  }
  return CommandLineEnd::Run;
}

bool asksForHelpList(const std::vector<std::string>& args) {
  return common::holdsOption(kOptions, args, OptionSetting::HelpList);
}

bool asksForVersionLine(const std::vector<std::string>& args) {
  return common::holdsOption(kOptions, args, OptionSetting::VersionLine);
}

std::optional<common::Shell> asksForCompletion(const std::vector<std::string>& args) {
  std::optional<common::Shell> shell;
  for (size_t at = 0; at < args.size();) {
    const common::OptionArgument<OptionSetting> arg = common::readArgument(kOptions, args, at);
    at = arg.next;
    if (arg.kind == ArgumentKind::Option && arg.option->setting == OptionSetting::Completion) {
      // The search goes on after a match, so that the last --completion decides.
      shell = common::shellNamed(arg.value);
    }
  }
  return shell;
}

common::CommandLineSlips commandLineSlips(const std::vector<std::string>& args) {
  return common::commandLineSlips(kOptions, std::span(args), "sab_len");
}

}  // namespace sab_len
