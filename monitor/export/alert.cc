/*
 * Tells which budget shares the period's total has newly reached, and remembers them between runs
 * in a small text file. tellAlerts drives it all: it finds and locks the state directory, reads
 * the earlier state, prints a line for each new share, then replaces the file. The text form is
 * written by alertStateText and read back strictly by alertStateOf, so the two must change
 * together. Trouble with the state costs only the memory of what was told, not the lines
 * themselves.
 */
#include "monitor/export/alert.h"

#include <algorithm>
#include <cstdio>

#include "common/display.h"
#include "monitor/tariff/calendar.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/private_directory.h"
#include "platform/written_files.h"

namespace yrn {

using namespace common;

namespace {

// Must match the first line exactly. With a changed heading, files written before it are taken as
// no state, and their shares are told again.
constexpr std::string_view kStateHeading = "yrn alert state 1";
constexpr size_t kStateLimit = 64 * 1024;

std::optional<Date> dateFrom(std::string_view text) {
  int year = 0, month = 0, day = 0;
  char end = 0;
  const std::string copy(text);
  // The %c catches a character left after the day: "1994-03-05x" converts four items, not three,
  // and is refused.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3) {
    return std::nullopt;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  return Date{static_cast<uint16_t>(year), static_cast<uint8_t>(month),
              static_cast<uint8_t>(day)};
}

// A path on a line of its own: a line end in it would end the line.
std::string oneLine(std::string_view text) {
  std::string line(text);
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, '?');
  return line;
}

// The next line of `text`, without its LF.
std::string_view nextLine(std::string_view& text) {
  const size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

// FNV-1a, 64 bits: a short, stable name for a path of any length.
uint64_t hashOf(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    // Without the cast, a byte from 0x80 up would be sign-extended where char is signed, and the
    // same path would get another file name there.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::string alertStateText(const AlertState& s) {
  std::string text(kStateHeading);
  text += "\nconfig " + oneLine(s.config) + "\nperiod " + isoDateText(s.start) + " " +
          isoDateText(s.end) + "\ntold";
  for (size_t i = 0; i < s.told.size(); ++i) {
    text += (i == 0 ? " " : ",") + std::to_string(s.told[i]);
  }
  return text + "\n";
}

std::optional<AlertState> alertStateOf(std::string_view text) {
  AlertState s;
  if (nextLine(text) != kStateHeading) return std::nullopt;
  const std::string_view config = nextLine(text);
  if (!config.starts_with("config ")) return std::nullopt;
  s.config = config.substr(7);
  const std::string_view period = nextLine(text);
  // After the 7 bytes of "period " come two dates of 10 and a blank between them, 21 in all. The
  // fixed size also keeps the substr calls and period[17] below within the line.
  if (!period.starts_with("period ") || period.size() != 7 + 21) return std::nullopt;
  const std::optional<Date> start = dateFrom(period.substr(7, 10));
  const std::optional<Date> end = dateFrom(period.substr(18, 10));
  if (!start || !end || period[17] != ' ') return std::nullopt;
  s.start = *start;
  s.end = *end;
  std::string_view told = nextLine(text);
  if (!told.starts_with("told")) return std::nullopt;
  told.remove_prefix(4);
  if (told.starts_with(' ')) told.remove_prefix(1);
  while (!told.empty()) {
    const size_t comma = told.find(',');
    const std::string_view item = told.substr(0, comma);
    // At most four digits, so std::stoi gets 9999 at the highest and cannot throw.
    if (item.empty() || item.size() > 4 ||
        !std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    s.told.push_back(std::stoi(std::string(item)));
    told.remove_prefix(comma == std::string_view::npos ? told.size() : comma + 1);
  }
  // The told line must be the last; a longer text is refused whole rather than read in part.
  if (!text.empty()) return std::nullopt;
  std::sort(s.told.begin(), s.told.end());
  return s;
}

std::string alertStateDirectory(std::string_view xdgStateHome, std::string_view home) {
  // A relative XDG_STATE_HOME is ignored, as the XDG base directory rules
  // have it: a state directory is always an absolute path.
  if (xdgStateHome.starts_with('/')) return std::string(xdgStateHome) + "/yrn";
  if (home.empty()) return {};
  return std::string(home) + "/.local/state/yrn";
}

// Should two paths hash to the same name, they share one file, but tellAlerts compares the path
// kept inside and does not take over the other's shares.
std::string alertStateName(std::string_view config) {
  char name[32];
  std::snprintf(name, sizeof name, "alert-%016llx",
                static_cast<unsigned long long>(hashOf(config)));
  return name;
}

std::vector<int32_t> sharesToTell(const std::vector<int32_t>& thresholds,
                                  const std::vector<int32_t>& told, int32_t totalWithTax,
                                  int32_t budget) {
  std::vector<int32_t> shares;
  for (int32_t percent : thresholds) {
    // Multiplying instead of dividing keeps the comparison exact: for 50% of 8000, a total of 3999
    // gives 399900 against 400000 and is passed over, while 4000 is told. In 32 bits the product
    // would overflow from a total of about 21 million yen.
    if (int64_t{totalWithTax} * 100 < int64_t{budget} * percent) continue;
    if (std::find(told.begin(), told.end(), percent) != told.end()) continue;
    shares.push_back(percent);
  }
  return shares;
}

std::string alertLine(int32_t percent, int32_t totalWithTax, int32_t budget) {
  return "《 利用総額が目標額の " + decimalText(percent) + "% に達しました : " +
         decimalText(totalWithTax) + "円 / " + decimalText(budget) + "円 》";
}

int tellAlerts(Pager& pager, const StatusView& v, const std::string& configPath) {
  AlertState now;
  // The absolute path gives one YRN.CFG the same state whatever directory the run starts in. With
  // no file the path stays empty, and such runs share one state.
  now.config = configPath.empty() ? std::string() : absolutePath(configPath);
  now.start = dateOfPeriodDay(v.figures.period, 0);
  now.end = v.figures.period.end;
  const std::string dirPath = alertStateDirectory(environmentValue("XDG_STATE_HOME"),
                                                  environmentValue("HOME"));
  const std::string name = alertStateName(now.config);
  const std::string path = dirPath + "/" + name;
  // Once false, the state is neither read nor written: now.told stays empty and every share
  // reached is printed.
  bool keep = true;  // the state can be kept
  Directory dir;
  if (dirPath.empty()) {
    consoleHint(pager.console,
                "no place for the alert state (neither XDG_STATE_HOME nor HOME is set): "
                "every share reached is told");
    keep = false;
  } else if (Status opened = openPrivateDirectory(dir, dirPath); !opened) {
    consoleHint(pager.console,
                "the alert state directory " + dirPath +
                    (opened.error == kNotRegularFile
                         ? " is not used: it must be the user's own directory, writable by no one else"
                         : " cannot be used (DosEr " + std::to_string(opened.error) + ")") +
                    "; every share reached is told");
    keep = false;
  } else if (Status locked = lockDirectory(dir); !locked) {
    keep = false;
  }

  // The shares told before in this period, for this YRN.CFG.
  if (keep) {
    std::string text;
    const Status read = readSmallFileIn(dir, name, kStateLimit, text);
    if (read) {
      const std::optional<AlertState> before = alertStateOf(text);
      // Here keep stays true, so a damaged or oversized file is replaced as soon as a share is
      // told.
      if (!before || text.size() > kStateLimit) {
        consoleHint(pager.console, "the alert state " + path +
                                       " holds no state of yrn; it is written anew");
      } else if (before->config == oneLine(now.config) && before->start == now.start &&
                 before->end == now.end) {
        // The file holds the path as oneLine wrote it, hence oneLine on this run's path as well. A
        // state of another period is not taken over, so each new period starts with nothing told.
        now.told = before->told;
      }
    } else if (read.error == kNotRegularFile) {
      consoleHint(pager.console, refusalHint("the alert state", path) +
                                     "; it is left as it is and every share reached is told");
      // Clearing keep also stops the replacement below, which leaves the refused file in place.
      keep = false;
    } else if (read.error != 2) {
      // Error 2 passes without a hint. After other errors keep stays true, and the write is still
      // tried.
      consoleHint(pager.console, "the alert state " + path + " could not be read (DosEr " +
                                     std::to_string(read.error) +
                                     "); every share reached is told");
    }
  }

  const int32_t total = v.figures.totalWithTax;
  const std::vector<int32_t> shares =
      sharesToTell(v.settings.alertThresholds, now.told, total, v.settings.budget);
  // Printed before the state is saved: if the write fails, the lines are already out and the next
  // run tells them again, so no share is lost.
  for (int32_t percent : shares) pagedLine(pager, alertLine(percent, total, v.settings.budget));

  // With nothing new the file is left alone, even if it still holds an earlier period.
  if (keep && !shares.empty()) {
    // Old shares are kept beside the new: {50} told before and {80, 100} now are saved as "told
    // 50,80,100". A share thus stays told for the period even if the total falls below it and
    // rises again.
    now.told.insert(now.told.end(), shares.begin(), shares.end());
    std::sort(now.told.begin(), now.told.end());
    if (Status written = replaceFileIn(dir, name, alertStateText(now)); !written) {
      consoleHint(pager.console, writeFailureHint("the alert state", path, written));
    }
  }
  closeDirectory(dir);
  return shares.empty() ? 0 : kAlertExitCode;
}

}  // namespace yrn
