/*
 * Works out where a fee log is to be cut and builds the command that cuts it. cutOffDate gives the
 * first day to keep, cutOffText writes it as digits, and buildDividerCommand puts it after -P. The
 * message text and the argument pieces are built separately, so the marking of names for display
 * never reaches the arguments.
 */
#include "monitor/split/divider_command.h"

#include "common/display.h"
#include "common/path.h"
#include "common/text.h"
#include "platform/output_text.h"

namespace yrn {

using namespace common;

namespace {

// The configured command as separate words: the fields of its YRN.CFG line,
// or for a command set without them its blank-separated words.
std::vector<std::string> commandWords(const Settings& s) {
  if (!s.dividerCommandFields.empty()) return s.dividerCommandFields;
  std::vector<std::string> words;
  std::string_view rest = s.dividerCommand;
  while (!rest.empty()) {
    CommandLineParts parts = splitCommandLine(rest);
    if (!parts.program.empty()) words.push_back(parts.program);
    // Takes the tail from rest itself, which points into the settings; a view of parts.arguments
    // would dangle once parts goes. Each round drops a word or a blank, so the loop ends.
    rest = rest.substr(rest.size() - parts.arguments.size());
  }
  return words;
}

}  // namespace

Date cutOffDate(const MonthCalendar& closed, uint8_t splitDay) {
  Date cut{closed.end.year, closed.end.month, splitDay};
  // Such a period ends with its month, so the cut falls in the next one: December 1993 gives 1
  // January 1994.
  if (splitDay == 1) {
    if (++cut.month == 13) {
      cut.month = 1;
      ++cut.year;
    }
  }
  return cut;
}

std::string cutOffText(Date cutOff) {
  const std::string year = cutOff.year >= 2000
                               ? decimalText(cutOff.year)
                               : rightFitWith(decimalText(cutOff.year), '0', 2);
  return year + rightFitWith(decimalText(cutOff.month), '0', 2) +
         rightFitWith(decimalText(cutOff.day), '0', 2);
}

DividerCommand buildDividerCommand(const Settings& s, Date cutOff,
                                   const std::string& logPath) {
  const std::string option = "-P" + cutOffText(cutOff);
  // An empty splitDir counts as configured and stays empty, which leaves out the argument below.
  const std::string outputDir = s.splitDir ? *s.splitDir : directoryOf(logPath);
  DividerCommand command;
  // The paths as lines show them.
  command.text = cutText(displayPath(s.dividerCommand) + " " + option + " " +
                         displayPath(logPath) + " " + displayPath(outputDir));
  for (std::string& word : commandWords(s)) {
    if (!word.empty()) command.pieces.push_back(std::move(word));
  }
  for (const std::string* piece : {&option, &logPath, &outputDir}) {
    if (!piece->empty()) command.pieces.push_back(*piece);
  }
  return command;
}

CommandLineParts splitCommandLine(std::string_view text) {
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return {std::string(text), {}};
  return {std::string(text.substr(0, blank)),
          std::string(text.substr(blank + 1))};
}

}  // namespace yrn
