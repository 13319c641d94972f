#include "divider/command_line.h"

#include "common/path.h"
#include "common/text.h"

namespace sab_len {

using common::addSeparator;
using common::cutText;
using common::isOptionArgument;

CommandLineEnd readCommandLine(DividerSettings& s, const std::vector<std::string>& args) {
  int paths = 0;
  for (const std::string& arg : args) {
    if (isOptionArgument(arg)) {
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
    // Paths are the system's bytes, never cut.
    if (paths == 1) s.inputLog = arg;
    if (paths == 2) s.outputDir = addSeparator(arg);
  }
  return CommandLineEnd::Run;
}

}  // namespace sab_len
