#include "divider/command_line.h"

#include "common/text.h"
#include "platform/files.h"

namespace {

bool isOption(const std::string& arg) {
  if (arg.empty()) return false;
  if (arg[0] == '-') return true;
  if (arg[0] != '/') return false;
  // "/p920301" is an option, "/home/me/logs/" a path.
  return arg.find('/', 1) == std::string::npos && !pathExists(arg);
}

}  // namespace

CommandLineEnd readCommandLine(DividerSettings& s, const std::vector<std::string>& args) {
  int paths = 0;
  for (const std::string& arg : args) {
    if (isOption(arg)) {
      if (arg.size() < 2) continue;  // no option letter
      char letter = arg[1];
      if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
      switch (letter) {
        case 'P': s.cutOff = cutText(arg.substr(2)); break;
        case 'E': s.dropSplit = true; break;
        case 'A': s.packSplit = true; break;
        case '?':
        case 'H': return CommandLineEnd::Usage;
        case '!': return CommandLineEnd::Version;
        default: break;
      }
      continue;
    }
    ++paths;
    if (paths == 1) s.inputLog = cutText(arg);
    if (paths == 2) s.outputDir = arg.empty() ? std::string() : cutText(addBackslash(arg));
  }
  return CommandLineEnd::Run;
}
