// Whole runs with the long options: the --json document against the status
// screen of the same logs and date, the --chart picture of the month, and
// --help and --version.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/fee_lines.h"
#include "tests/support/planted_names.h"
#include "tests/support/program_runner.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// ---- fee logs and configurations -------------------------------------

// A WTERM.TEL line of a three-minute call, with its line end.
std::string wtermRecord(int y, int mo, int d, int hour, int charge,
                        const std::string& name = "PC-VAN") {
  return wtermLine(y, mo, d, hour, charge, name) + "\r\n";
}

std::string configFile(const std::vector<std::string>& lines) {
  std::string text = "YRN.CFG\r\n";
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

const std::vector<std::string> kAllTables = {
    "*表示[TJ2000] = yes", "*表示[TJ3000] = yes", "*表示[TJ5000] = yes",
    "*表示[TJ8000] = yes", "*表示[TW10] = yes",   "*表示[TW15] = yes"};

const std::vector<std::string> kBandTable = {
    "*通話可能 = yes",          "*区域内    1800  2400  2400",
    "*__隣接     900  1200  1500", "*__20km     600   900  1200",
    "*__30km     450   600   900", "*__40km     300   450   600",
    "*__60km     225   300   450", "*__80km     200   260   360",
    "*_100km     180   240   330", "*_160km     155   210   300",
    "*+160km     110   150   225"};

std::vector<std::string> joined(std::vector<std::string> a,
                                const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- reading the status screen ------------------------------------------

// The screen with every colour sequence taken out, except that the warning
// colour becomes "!", so warnings can be told in colour output as well.
std::string marked(const std::string& out) {
  std::string text;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '\a') continue;
    if (out[i] == '\x1b') {
      const size_t end = out.find('m', i);
      if (out.compare(i, end + 1 - i, "\x1b[37;41m") == 0) text += '!';
      i = end;
      continue;
    }
    text += out[i];
  }
  return text;
}

// The number written in the text: ASCII or full-width digits, a minus
// sign right before them.
long long numberIn(const std::string& sjis) {
  std::string digits;
  for (size_t i = 0; i < sjis.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(sjis[i]);
    if (c >= '0' && c <= '9') {
      digits += static_cast<char>(c);
    } else if (c == '-' && i + 1 < sjis.size() && sjis[i + 1] >= '0' &&
               sjis[i + 1] <= '9') {
      digits += '-';
    } else if (c == 0x82 && i + 1 < sjis.size() &&
               static_cast<unsigned char>(sjis[i + 1]) >= 0x4F &&
               static_cast<unsigned char>(sjis[i + 1]) <= 0x58) {
      digits += static_cast<char>('0' + sjis[i + 1] - 0x4F);
      ++i;
    } else if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;  // another double-byte character
    }
  }
  if (digits.empty() || digits == "-") return -999999999;
  return std::stoll(digits);
}

struct Screen {
  std::string text;  // marked()

  // The rest of the line that holds `label`, from the end of the label.
  std::string after(const std::string& label) const {
    const size_t at = text.find(label);
    if (at == std::string::npos) {
      ADD_FAILURE() << "no line with " << readable(label);
      return "";
    }
    const size_t from = at + label.size();
    return text.substr(from, text.find("\r\n", from) - from);
  }

  static std::string upTo(const std::string& s, const std::string& end) {
    return s.substr(0, s.find(end));
  }

  // A cell: its value up to the unit, and whether it is in warning form.
  long long cell(const std::string& label) const {
    const std::string rest = after(label);
    return numberIn(upTo(upTo(rest, "|"), "円").substr(0, upTo(rest, "回").size()));
  }
  bool warned(const std::string& label) const {
    const std::string value = upTo(upTo(after(label), "|"), "円");
    return value.find('!') != std::string::npos ||
           value.find("▲") != std::string::npos;
  }

  // The pieces between "[" and "]" after the label.
  std::vector<std::string> groups(const std::string& label) const {
    std::vector<std::string> found;
    const std::string rest = after(label);
    for (size_t at = rest.find('['); at != std::string::npos;
         at = rest.find('[', at + 1)) {
      found.push_back(rest.substr(at + 1, rest.find(']', at) - at - 1));
    }
    return found;
  }

  // h:mm:ss or m:ss in seconds.
  long long duration(const std::string& tag) const {
    std::string rest = upTo(after(tag), "]");
    long long seconds = 0;
    std::string part;
    for (char c : rest + ":") {
      if (c == ':') {
        seconds = seconds * 60 + (part.empty() ? 0 : std::stoll(part));
        part.clear();
      } else if (c != ' ') {
        part += c;
      }
    }
    return seconds;
  }
};

// "94.03.20" of "1994-03-20".
std::string shortDate(const Json& d) {
  const std::string iso = d.get<std::string>();
  return iso.substr(2, 2) + "." + iso.substr(5, 2) + "." + iso.substr(8, 2);
}

// Every figure of the document against the screen of the same run.
void expectSameFigures(const Screen& s, const Json& j) {
  // Header.
  EXPECT_EQ(numberIn(Screen::upTo(s.after("[ 残り"), "日")),
            j["period"]["days_left"]);
  const Json& p = j["period"];
  EXPECT_NE(s.text.find(shortDate(p["start"]) + "～ " + shortDate(p["today"]) +
                        " ～" + shortDate(p["end"])),
            std::string::npos);

  // Budget and today groups; a negative limit shows as a warning 0.
  struct CellCase {
    const char* label;
    long long want;
  };
  const auto atLeast0 = [](const Json& v) {
    const long long n = v;
    return n < 0 ? 0 : n;
  };
  for (const CellCase& c : std::vector<CellCase>{
           {" 全アクセス 回 数 :", j["access_count"]},
           {"１ｶ月当りの目標額 :", j["budget"]},
           {"  基　本　料　金  :", j["base_charge"]},
           {" 消　費　税　額   :", j["tax"]},
           {"  利　用　総　額  :", j["total_with_tax"]},
           {"明日の 利用限度額 :", atLeast0(j["tomorrow_limit"])},
           {"今月の 利用予想額 :", j["forecast"]},
           {" TJを含む利用総額 :", j["telejozu"]["total_with_tax"]},
           {" TJを含む消費税額 :", j["telejozu"]["tax"]},
           {" TWを含む利用総額 :", j["telewise"]["total_with_tax"]},
           {" TWを含む消費税額 :", j["telewise"]["tax"]},
           {" 本日の利用限度額 :", atLeast0(j["today_limit"])},
           {"本 日 の 利 用 額 :", j["today_usage_with_tax"]},
       }) {
    EXPECT_EQ(s.cell(c.label), c.want) << readable(c.label);
  }
  EXPECT_EQ(s.warned("  利　用　総　額  :"), j["over_budget"]);
  EXPECT_EQ(s.warned(" TJを含む利用総額 :"), j["telejozu"]["over_budget"]);
  EXPECT_EQ(s.warned(" TWを含む利用総額 :"), j["telewise"]["over_budget"]);
  EXPECT_EQ(s.warned("本 日 の 利 用 額 :"), j["over_today_limit"]);
  EXPECT_EQ(s.warned(" 本日の利用限度額 :"), j["today_limit"] < 0);

  // Usage lines.
  const std::map<std::string, std::string> usageLabels = {
      {"late_night_band", "　深夜割引の利用率  :"},
      {"telejozu_hours", " ﾃﾚｼﾞｮｰｽﾞ帯の利用率 :"},
      {"dialq2", " ﾀﾞｲﾔﾙＱ２ の利用率 :"},
      {"ttnet_band", " TTNet割引帯の利用率:"},
      {"ttnet", " ＴＴＮｅｔ の利用率:"},
      {"ascii_net", " ASCII-NET の利用率 :"},
      {"nifty_serve", " NiftyServeの利用率 :"},
      {"other_charges", " その他課金の利用率 :"}};
  for (const auto& [name, label] : usageLabels) {
    const Json& u = j["usage"][name];
    EXPECT_EQ(s.text.find(label) != std::string::npos, u["shown"]) << name;
    if (!u["shown"]) continue;
    const std::string rest = s.after(label);
    EXPECT_EQ(numberIn(Screen::upTo(rest, "回")), u["count"]) << name;
    const std::vector<std::string> g = s.groups(label);
    ASSERT_GE(g.size(), 2u);
    EXPECT_EQ(numberIn(g[0]), u["amount"]) << name;
    EXPECT_EQ(numberIn(Screen::upTo(g[1], "%")), u["percent"]) << name;
  }

  // Plan tables.
  const char* const courseLabels[4] = {"ﾃﾚｼﾞｮｰｽﾞ2000:", "ﾃﾚｼﾞｮｰｽﾞ3000:",
                                       "ﾃﾚｼﾞｮｰｽﾞ5000:", "ﾃﾚｼﾞｮｰｽﾞ8000:"};
  if (s.text.find("ﾃﾚｼﾞｮｰｽﾞ利用総額") != std::string::npos) {
    EXPECT_EQ(numberIn(Screen::upTo(s.after("ﾃﾚｼﾞｮｰｽﾞ利用総額 :"), "円")),
              j["telejozu"]["band_amount"]);
  }
  for (int i = 0; i < 4; ++i) {
    const Json& c = j["telejozu"]["courses"][i];
    EXPECT_EQ(s.text.find(courseLabels[i]) != std::string::npos, c["shown"]);
    if (!c["shown"]) continue;
    const std::vector<std::string> g = s.groups(courseLabels[i]);
    ASSERT_EQ(g.size(), 6u) << i;
    EXPECT_EQ(numberIn(g[0]), c["fee"]);
    EXPECT_EQ(numberIn(g[1]), c["bonus"]) << i;
    EXPECT_EQ(g[1].find('o') != std::string::npos, c["bonus_at_maximum"]);
    EXPECT_EQ(numberIn(g[2]), c["discount_15_percent"]) << i;
    EXPECT_EQ(g[2].find('o') != std::string::npos,
              c["discount_15_percent_at_maximum"]);
    EXPECT_EQ(numberIn(g[3]), c["discount"]) << i;
    EXPECT_EQ(g[3].find('o') != std::string::npos, c["discount_at_maximum"]);
    EXPECT_EQ(numberIn(g[4]), c["bill"]) << i;
    EXPECT_EQ(g[4].find('+') != std::string::npos, c["fee_only"]);
    EXPECT_EQ(numberIn(g[5]), c["forecast_bill"]) << i;
    EXPECT_EQ(g[5].find('+') != std::string::npos, c["forecast_fee_only"]);
    const size_t row = s.text.find(courseLabels[i]);
    EXPECT_EQ(s.text.compare(row - 3, 3, " * ") == 0, c["subscribed"]);
  }
  const char* const planLabels[2] = {"テレワイズ10:", "テレワイズ15:"};
  for (int i = 0; i < 2; ++i) {
    const Json& p = j["telewise"]["plans"][i];
    EXPECT_EQ(s.text.find(planLabels[i]) != std::string::npos, p["shown"]);
    if (!p["shown"]) continue;
    const std::vector<std::string> g = s.groups(planLabels[i]);
    ASSERT_EQ(g.size(), 6u) << i;
    EXPECT_EQ(numberIn(g[0]), p["fee"]);
    EXPECT_EQ(numberIn(g[1]), j["telewise"]["amount"]);
    EXPECT_EQ(numberIn(g[2]), j["telewise"]["amount_forecast"]);
    EXPECT_EQ(numberIn(g[3]), p["discount"]) << i;
    EXPECT_EQ(numberIn(g[4]), p["bill"]) << i;
    EXPECT_EQ(numberIn(g[5]), p["forecast"]) << i;
    EXPECT_EQ(g[5].find_first_of("+!") != std::string::npos, p["costs_more"]);
    const size_t row = s.text.find(planLabels[i]);
    EXPECT_EQ(s.text.compare(row - 3, 3, " * ") == 0, p["subscribed"]);
  }

  // Callable time.
  const Json& ct = j["callable_time"];
  EXPECT_EQ(s.text.find("現在の通話可能時間") != std::string::npos,
            !ct.is_null());
  if (!ct.is_null()) {
    const std::map<std::string, std::string> tags = {
        {"within_area", "区域内["}, {"adjacent", "隣接["},
        {"up_to_20km", " 20km["},  {"up_to_30km", "30km["},
        {"up_to_40km", "40km["},   {"up_to_60km", " 60km["},
        {"up_to_80km", "80km["},   {"up_to_100km", "100km["},
        {"up_to_160km", " 160km["}, {"beyond_160km", "越160km["}};
    for (const auto& [name, tag] : tags) {
      EXPECT_EQ(s.duration(tag), ct["seconds"][name]) << name;
    }
    EXPECT_EQ(numberIn(Screen::upTo(s.after("使用可能料金 :"), "円")),
              ct["remaining_today"]);
    const std::string classes = s.after("現在の通話可能時間 :");
    const std::map<std::string, std::string> dayClasses = {
        {"weekday", "平日料金適用日"}, {"weekend_or_holiday", "週末 休日料金適用日"}};
    const std::map<std::string, std::string> timeBands = {
        {"day", "昼間料金"}, {"night", "夜間割引時間"}, {"late_night", "深夜早朝割引時間"}};
    EXPECT_NE(classes.find(dayClasses.at(ct["day_class"])), std::string::npos)
        << readable(classes);
    EXPECT_NE(classes.find(timeBands.at(ct["time_band"])), std::string::npos)
        << readable(classes);
    EXPECT_EQ(classes.find("ﾃﾚｼﾞｮｰｽﾞ帯") != std::string::npos,
              ct["telejozu_hours"]);
  }
  EXPECT_EQ(j["total"], j["total_with_tax"].get<long long>() - j["tax"].get<long long>());

  // Footer.
  if (j["bad_line_count"] != 0) {
    EXPECT_EQ(numberIn(Screen::upTo(s.after("判読不能データが"), "個")),
              j["bad_line_count"]);
  } else {
    EXPECT_EQ(s.text.find("判読不能データ"), std::string::npos);
  }
}

// ---- whole runs -------------------------------------------------------

struct Month {
  const char* name;
  std::string clock;
  std::map<std::string, std::string> files;  // written into the scratch dir
  std::vector<std::string> args;
};

const std::string kExamples = std::string(YRN_SOURCE_DIR) + "/examples/";

// A period from 21 February to 20 March 1994 with a base charge, seen on
// 15 March; the limits are positive.
Month februaryToMarch() {
  std::string log = "WTERM 通信料金記録\r\n";
  log += wtermRecord(1994, 2, 21, 23, 120);
  log += wtermRecord(1994, 2, 26, 14, 300);  // a Saturday
  log += wtermRecord(1994, 2, 28, 20, 80);
  log += wtermRecord(1994, 3, 1, 22, 560);
  log += wtermRecord(1994, 3, 5, 10, 1400);  // a Saturday
  log += wtermRecord(1994, 3, 5, 23, 230);
  log += wtermRecord(1994, 3, 10, 9, 200);
  log += wtermRecord(1994, 3, 15, 1, 90);  // today
  log += wtermRecord(1994, 3, 15, 9, 40);
  return {"february to march",
          "1994-03-15 10:00:00",
          {{"WTERM.TEL", log},
           {"YRN.CFG",
            configFile(joined(joined({"*目標額 = 12000", "*基本料金 = 1500",
                                      "*集計開始日 = 21", "*加入ﾃﾚｼﾞｮｰｽﾞ = 3000",
                                      "*加入ﾃﾚﾜｲｽﾞ = 15"},
                                     kAllTables),
                              kBandTable))}},
          {"-C./", "-P-", "WTERM.TEL"}};
}

// December 1993 on its last day, in colour, over today's limit.
Month lastDayOfDecember() {
  std::string log = "WTERM 通信料金記録\r\n";
  log += wtermRecord(1993, 11, 30, 21, 700);  // the month before: not counted
  log += wtermRecord(1993, 12, 3, 19, 180);
  log += wtermRecord(1993, 12, 24, 23, 2200);
  log += wtermRecord(1993, 12, 31, 8, 1300);
  log += "a line of no format\r\n";
  return {"last day of december",
          "1993-12-31 23:30:00",
          {{"WTERM.TEL", log},
           {"YRN.CFG", configFile(joined({"*目標額 = 3000", "*表示[TJ5000] = yes",
                                          "*表示[TW10] = yes"},
                                         kBandTable))}},
          {"-C./", "-P", "-T5", "WTERM.TEL"}};
}

// The sample logs with their YRN.CFG: networks, ASCII-NET and NiftyServe,
// unreadable lines, over the budget.
Month sampleLogs(const char* colour) {
  return {"sample logs", "1994-03-20 21:00:00", {},
          {"-C" + kExamples, colour, kExamples}};
}

// No configuration at all: the defaults, no networks, no callable time; the
// period starts on the 10th by option and runs from April into May.
Month aprilToMayWithoutConfiguration() {
  std::string log = "WTERM 通信料金記録\r\n";
  log += wtermRecord(1994, 4, 9, 22, 500);  // the period before
  log += wtermRecord(1994, 4, 10, 8, 60);
  log += wtermRecord(1994, 4, 29, 15, 330);  // a holiday
  log += wtermRecord(1994, 5, 2, 23, 120);
  log += wtermRecord(1994, 5, 3, 13, 90);   // a holiday
  log += wtermRecord(1994, 5, 6, 7, 450);
  return {"april to may without configuration",
          "1994-05-06 18:30:00",
          {{"WTERM.TEL", log}},
          {"-C-", "-D10", "-M4000", "-B800", "WTERM.TEL"}};
}

// The sample configuration with the callable time off and the network
// charges shown and summed, over a period that starts on the 21st.
Month sampleLogsOtherChargesSummed() {
  std::string cfg = sourceFile("examples/YRN.CFG");
  const auto change = [&cfg](const std::string& from, const std::string& to) {
    const size_t at = cfg.find(from);
    if (at == std::string::npos) {
      ADD_FAILURE() << readable(from);
      return;
    }
    cfg.replace(at, from.size(), to);
  };
  change("*通話可能       = yes", "*通話可能       = no");
  change("*その他の課金   = no", "*その他の課金   = yes");
  change("*他課金の合算   = no", "*他課金の合算   = yes");
  return {"sample logs, other charges summed",
          "1994-03-03 12:00:00",
          {{"cfg/YRN.CFG", cfg}},
          {"-Ccfg/", "-D21", "-T5", kExamples}};
}

// A day whose only call cost nothing (a free-dial number) is still a day
// with calls.
Month aFreeCallDay() {
  std::string log = "WTERM 通信料金記録\r\n";
  log += wtermRecord(1994, 3, 2, 10, 40);
  log += wtermRecord(1994, 3, 5, 10, 0);
  log += wtermRecord(1994, 3, 8, 21, 60);
  return {"a free call day", "1994-03-10 21:00:00", {{"WTERM.TEL", log}},
          {"-C-", "WTERM.TEL"}};
}

ProgramResult runMonth(const Month& month, const ScratchDir& work,
                       std::vector<std::string> extra = {}) {
  ProgramRun run;
  run.clock = month.clock;
  run.workDir = work.dir;
  run.args = month.args;
  run.args.insert(run.args.end(), extra.begin(), extra.end());
  return runProgram(run);
}

Json parsed(const ProgramResult& result) {
  const Json doc = Json::parse(result.out, nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << result.out;
  return doc;
}

// ---- a tiny XML check ----------------------------------------------------

bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ||
         c == ':' || c == '.';
}

// True when the text is an XML declaration and one well-formed element
// tree: tags nested and closed, attributes quoted, no stray "<" or "&".
// Counts the elements of each class attribute into `classes`.
bool wellFormedXml(const std::string& x, std::map<std::string, int>& classes,
                   std::string& why) {
  size_t i = 0;
  if (x.rfind("<?xml ", 0) != 0) return why = "no declaration", false;
  i = x.find("?>") + 2;
  std::vector<std::string> open;
  bool rootSeen = false;
  while (i < x.size()) {
    const size_t lt = x.find('<', i);
    const std::string text = x.substr(i, (lt == std::string::npos ? x.size() : lt) - i);
    for (size_t a = text.find('&'); a != std::string::npos; a = text.find('&', a + 1)) {
      const size_t semi = text.find(';', a);
      const std::string entity = text.substr(a, semi - a + 1);
      if (std::set<std::string>{"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}.count(entity) == 0) {
        return why = "bad entity " + entity, false;
      }
    }
    if (open.empty() && text.find_first_not_of(" \n\r\t") != std::string::npos) {
      return why = "text outside the root", false;
    }
    if (lt == std::string::npos) break;
    i = lt + 1;
    if (x[i] == '/') {
      size_t e = ++i;
      while (e < x.size() && isNameChar(x[e])) ++e;
      const std::string name = x.substr(i, e - i);
      if (open.empty() || open.back() != name || x[e] != '>') {
        return why = "unbalanced </" + name + ">", false;
      }
      open.pop_back();
      i = e + 1;
      continue;
    }
    if (open.empty() && rootSeen) return why = "second root", false;
    size_t e = i;
    while (e < x.size() && isNameChar(x[e])) ++e;
    if (e == i) return why = "tag without a name", false;
    const std::string name = x.substr(i, e - i);
    std::set<std::string> seen;
    for (;;) {
      while (e < x.size() && std::isspace(static_cast<unsigned char>(x[e]))) ++e;
      if (x.compare(e, 2, "/>") == 0) {
        e += 2;
        break;
      }
      if (x[e] == '>') {
        open.push_back(name);
        ++e;
        break;
      }
      size_t n = e;
      while (n < x.size() && isNameChar(x[n])) ++n;
      const std::string attr = x.substr(e, n - e);
      if (attr.empty() || x[n] != '=' || x[n + 1] != '"' || !seen.insert(attr).second) {
        return why = "bad attribute in <" + name + ">", false;
      }
      const size_t close = x.find('"', n + 2);
      const std::string value = x.substr(n + 2, close - n - 2);
      if (close == std::string::npos || value.find('<') != std::string::npos) {
        return why = "bad value in <" + name + ">", false;
      }
      if (attr == "class") classes[value]++;
      e = close + 1;
    }
    rootSeen = true;
    i = e;
  }
  if (!open.empty()) return why = "unclosed <" + open.back() + ">", false;
  return rootSeen || (why = "no root", false);
}

// The data-yen value of the last element of the class.
long long lastYen(const std::string& svg, const std::string& cls) {
  const size_t at = svg.rfind("class=\"" + cls + "\" data-yen=\"");
  if (at == std::string::npos) return -1;
  const size_t from = svg.find("data-yen=\"", at) + 10;
  return std::stoll(svg.substr(from, svg.find('"', from) - from));
}

}  // namespace

TEST(JsonRun, EveryFigureIsTheScreens) {
  for (const Month& month : {februaryToMarch(), lastDayOfDecember(),
                             sampleLogs("-P-"), sampleLogs("-P"),
                             aprilToMayWithoutConfiguration(),
                             sampleLogsOtherChargesSummed()}) {
    SCOPED_TRACE(month.name);
    ScratchDir work;
    for (const auto& [name, bytes] : month.files) work.write(name, bytes);
    const ProgramResult screen = runMonth(month, work);
    const ProgramResult json = runMonth(month, work, {"--json"});
    EXPECT_EQ(json.exitCode, screen.exitCode);
    const Json doc = parsed(json);
    EXPECT_EQ(doc["complete"], true);
    EXPECT_EQ(doc["exit_code"], screen.exitCode);
    expectSameFigures(Screen{marked(screen.out)}, doc);
  }
}

TEST(JsonRun, TheMonthsSpanTheCasesTheyAreFor) {
  ScratchDir a, b;
  for (const auto& [name, bytes] : februaryToMarch().files) a.write(name, bytes);
  for (const auto& [name, bytes] : lastDayOfDecember().files) b.write(name, bytes);
  const Json feb = parsed(runMonth(februaryToMarch(), a, {"--json"}));
  EXPECT_GT(feb["today_limit"], 0);
  EXPECT_EQ(feb["period"]["days_elapsed"], 23);
  EXPECT_EQ(feb["base_charge"], 1500);
  const Json dec = parsed(runMonth(lastDayOfDecember(), b, {"--json"}));
  EXPECT_EQ(dec["period"]["days_left"], 0);
  EXPECT_EQ(dec["tomorrow_limit"], 3000 / 31);  // a day's share of January
  EXPECT_EQ(dec["over_today_limit"], true);
  EXPECT_EQ(dec["exit_code"], 1);
  EXPECT_EQ(dec["tax_rate"], 5);
  EXPECT_EQ(dec["bad_line_count"], 2);  // the heading and the line of no format
  EXPECT_EQ(dec["access_count"], 3);
}

TEST(JsonRun, StandardOutputIsTheDocumentAlone) {
  const Month month = februaryToMarch();
  ScratchDir work;
  for (const auto& [name, bytes] : month.files) work.write(name, bytes);
  // The key wait of -K would page the screen; the document has no pager.
  const ProgramResult result = runMonth(month, work, {"-K", "--json"});
  ASSERT_FALSE(result.out.empty());
  EXPECT_EQ(result.out.front(), '{');
  EXPECT_EQ(result.out.substr(result.out.size() - 2), "}\n");
  EXPECT_EQ(result.out.find('\r'), std::string::npos);
  EXPECT_EQ(result.out.find("Now counting"), std::string::npos);
  EXPECT_EQ(result.out.find("[more]"), std::string::npos);
  const Json doc = parsed(result);
  EXPECT_EQ(doc["messages"], Json::array());
  EXPECT_EQ(doc["fee_logs"], Json::array({"WTERM.TEL"}));
}

TEST(JsonRun, FeeLogPathsAreUtf8) {
  ScratchDir work;
  const std::string dir = "料金ﾛｸﾞ";  // Shift-JIS bytes
  work.write(dir + "/WTERM.TEL", "WTERM\r\n" + wtermRecord(1994, 3, 2, 10, 40));
  ProgramRun run;
  run.workDir = work.dir;
  run.args = {"-C-", "--json", dir + "/"};
  const Json doc = parsed(runProgram(run));
  EXPECT_EQ(doc["fee_logs"],
            Json::array({"\xE6\x96\x99\xE9\x87\x91\xEF\xBE\x9B\xEF\xBD\xB8"
                         "\xEF\xBE\x9E/WTERM.TEL"}));
  EXPECT_EQ(doc["access_count"], 1);
}

TEST(JsonRun, TheSplitQuestionIsAnsweredNo) {
  // A log that still holds February and a divider command: the screen run
  // asks, and the "y" on standard input would split the log.
  ScratchDir work;
  const std::string log = "WTERM\r\n" + wtermRecord(1994, 2, 10, 10, 50) +
                          wtermRecord(1994, 3, 2, 10, 40);
  work.write("WTERM.TEL", log);
  work.write("YRN.CFG", configFile({"*Parvox = sab_len", "*分割FILE = old/"}));
  ProgramRun run;
  run.workDir = work.dir;
  run.clock = "1994-03-20 10:00:00";
  run.keys = "y";
  run.args = {"-C./", "--json", "WTERM.TEL"};
  const ProgramResult result = runProgram(run);
  EXPECT_EQ(result.exitCode, 0);
  const Json doc = parsed(result);
  EXPECT_EQ(work.read("WTERM.TEL"), log);
  EXPECT_FALSE(work.exists("old"));
  EXPECT_EQ(doc["access_count"], 1);
  ASSERT_FALSE(doc["messages"].empty());
  const std::string asked = doc["messages"].back();
  EXPECT_NE(asked.find("No!"), std::string::npos) << asked;
}

TEST(JsonRun, ARunThatEndsEarlyStillGivesADocument) {
  ScratchDir work;
  ProgramRun run;
  run.workDir = work.dir;
  run.args = {"-C-", "--json", "missing/"};
  const ProgramResult result = runProgram(run);
  EXPECT_EQ(result.exitCode, 2);  // no fee log was read
  const Json doc = parsed(result);
  EXPECT_EQ(doc["complete"], false);
  EXPECT_EQ(doc["exit_code"], 2);
  EXPECT_EQ(result.err, "yrn: missing/ was not searched: no such directory\n");
  EXPECT_FALSE(doc["messages"].empty());
  EXPECT_FALSE(doc.contains("total"));
}

TEST(ChartRun, BarsForTheDaysWithCallsAndTheTotalAtTheEnd) {
  for (const Month& month : {februaryToMarch(), lastDayOfDecember(),
                             sampleLogs("-P-"), aFreeCallDay()}) {
    SCOPED_TRACE(month.name);
    ScratchDir work;
    for (const auto& [name, bytes] : month.files) work.write(name, bytes);
    const ProgramResult plain = runMonth(month, work);
    const ProgramResult charted =
        runMonth(month, work, {"--chart", work.path("month.svg")});
    // The screen is unchanged, and FILE was no fee-log path.
    EXPECT_EQ(charted.out, plain.out);
    EXPECT_EQ(charted.exitCode, plain.exitCode);
    const std::string svg = work.read("month.svg");

    std::map<std::string, int> classes;
    std::string why;
    EXPECT_TRUE(wellFormedXml(svg, classes, why)) << why;
    EXPECT_NE(svg.find("\xE6\x9C\xAC\xE6\x97\xA5"), std::string::npos);  // 本日, UTF-8

    // Days with calls, from the log lines of the period.
    const Json doc = parsed(runMonth(month, work, {"--json"}));
    std::set<std::string> days;
    for (const auto& [name, bytes] : month.files) {
      if (name != "WTERM.TEL") continue;
      const std::string start = shortDate(doc["period"]["start"]);
      const std::string end = shortDate(doc["period"]["end"]);
      for (size_t at = 0; at < bytes.size(); at = bytes.find('\n', at) + 1) {
        if (bytes.compare(at, 2, "19") != 0) continue;
        const std::string date = bytes.substr(at + 2, 8);  // yy/mm/dd
        std::string dotted = date;
        dotted[2] = dotted[5] = '.';
        if (dotted >= start && dotted <= end) days.insert(date);
      }
    }
    if (!month.files.empty()) {
      EXPECT_EQ(classes["bar"], static_cast<int>(days.size()));
    } else {
      EXPECT_GE(classes["bar"], 10);
    }
    EXPECT_EQ(classes["today"], 1);
    EXPECT_EQ(classes["forecast"], 1);
    EXPECT_EQ(lastYen(svg, "point"), doc["total_with_tax"]);
    EXPECT_EQ(lastYen(svg, "forecast"), doc["forecast"]);
    EXPECT_EQ(Screen{marked(plain.out)}.cell("  利　用　総　額  :"),
              lastYen(svg, "point"));

    // A real renderer takes it.
    const std::string png = work.path("month.png");
    const std::string command = "rsvg-convert -o '" + png + "' '" +
                                work.path("month.svg") + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(work.exists("month.png"));
  }
}

// A chart that cannot be written, whatever the cause: the message, the
// screen as usual, a line on standard error that names the path and the
// cause, and exit code 11 (also in the document of --json).
TEST(ChartRun, AFileThatCannotBeWrittenIsSaidWithExitCode11AndTheScreen) {
  const Month month = februaryToMarch();
  ScratchDir work;
  for (const auto& [name, bytes] : month.files) work.write(name, bytes);
  work.write("plain", "a file\n");
  work.write("a dir/m.svg/.keep", "");
  const ProgramResult plain = runMonth(month, work);
  ASSERT_EQ(plain.exitCode, 0);
  struct Case { std::string chart; std::string why; };
  for (const Case& c : std::initializer_list<Case>{
           {"no/such/dir/m.svg", "its directory does not exist (DosEr 2)"},
           {"plain/m.svg", "a part of its path is no directory (DosEr 3)"},
           {"a dir/m.svg", "it is a directory"}}) {
    SCOPED_TRACE(c.chart);
    const ProgramResult result = runMonth(month, work, {"--chart", c.chart});
    EXPECT_EQ(result.exitCode, 11);
    const std::string message = "《 グラフのFILE [" + c.chart + "] を書き込めませんでした 》\r\n";
    const size_t screen = plain.out.find("\r\nﾛ---");
    EXPECT_EQ(result.out, plain.out.substr(0, screen) + message + plain.out.substr(screen))
        << readable(result.out);
    EXPECT_EQ(result.err, "yrn: the chart " + c.chart + " was not written: " + c.why + "\n");
    const Json doc = Json::parse(runMonth(month, work, {"--json", "--chart", c.chart}).out);
    EXPECT_EQ(doc["exit_code"], 11);
  }
}

// The chart's name in a shared directory (sticky, as /tmp is): what
// another user has put there is refused and left as it is, with a line on
// standard error that says why and exit code 11, and the screen is the
// usual one. A file of the user's is replaced whole and keeps its
// permission bits.
TEST(ChartRun, APlantedNameIsRefusedAndTheUsersOwnFileReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "plants files of another user";
  const Month month = februaryToMarch();
  ScratchDir work;
  for (const auto& [name, bytes] : month.files) work.write(name, bytes);
  fs::create_directory(work.path("shared"));
  ASSERT_EQ(chmod(work.path("shared").c_str(), 01777), 0);
  work.write("victim", "victim\n");
  const std::string chart = "shared/m.svg";
  const ProgramResult plain = runMonth(month, work);
  const std::string message = "《 グラフのFILE [shared/m.svg] を書き込めませんでした 》\r\n";
  for (const Planted kind : kEveryPlanted) {
    SCOPED_TRACE(plantedWhy(kind));
    ASSERT_TRUE(plantAt(work.path(chart), kind, work.path("victim")));
    // With a reader at the FIFO a writer would not wait: its bytes would
    // come here.
    const int reader =
        kind == Planted::Fifo ? open(work.path(chart).c_str(), O_RDONLY | O_NONBLOCK) : -1;
    const ProgramResult r = runMonth(month, work, {"--chart", chart});
    EXPECT_EQ(r.exitCode, 11);
    EXPECT_EQ(r.err, "yrn: the chart shared/m.svg was not written: " + plantedWhy(kind) + "\n");
    std::string screen = r.out;
    const size_t at = screen.find(message);
    ASSERT_NE(at, std::string::npos) << readable(r.out);
    EXPECT_EQ(screen.erase(at, message.size()), plain.out);
    EXPECT_TRUE(stillPlanted(work.path(chart), kind));
    EXPECT_EQ(work.read("victim"), "victim\n");
    if (reader >= 0) {
      char byte = 0;
      EXPECT_LE(read(reader, &byte, 1), 0);
      close(reader);
    }
    fs::remove(work.path(chart));
  }

  work.write(chart, "an older picture\n");
  ASSERT_EQ(chmod(work.path(chart).c_str(), 0640), 0);
  const ProgramResult r = runMonth(month, work, {"--chart", chart});
  EXPECT_EQ(r.exitCode, plain.exitCode);
  EXPECT_EQ(r.out, plain.out);
  EXPECT_EQ(r.err, "");
  const std::string svg = work.read(chart);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  struct stat info {};
  ASSERT_EQ(stat(work.path(chart).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // Nothing but the chart is left in the directory.
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(work.path("shared"))) {
    names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"m.svg"});
}

// --version is the program and its version in one line; -! keeps its
// screen.
TEST(LongOptionRun, VersionIsOneLine) {
  ProgramRun a, b;
  a.args = {"-C-", "--version"};
  b.args = {"-C-", "-!"};
  const ProgramResult longRun = runProgram(a);
  const ProgramResult shortRun = runProgram(b);
  EXPECT_EQ(longRun.out, "yrn 1.49d\r\n");
  EXPECT_NE(shortRun.out, longRun.out);
  EXPECT_EQ(longRun.exitCode, 0);
}

// A long option of no name stops the run; "--", the letter "-" of no
// option, is ignored as every such letter is, with a line that says so.
TEST(LongOptionRun, OtherLongOptionsStopTheRun) {
  const Month month = februaryToMarch();
  ScratchDir work;
  for (const auto& [name, bytes] : month.files) work.write(name, bytes);
  const ProgramResult plain = runMonth(month, work);
  const ProgramResult colour = runMonth(month, work, {"--colour"});
  EXPECT_EQ(colour.out, "");
  EXPECT_EQ(colour.exitCode, 13);
  EXPECT_EQ(colour.err, "yrn: --colour: no such option; yrn --help lists every option\n");
  const ProgramResult dashes = runMonth(month, work, {"--"});
  EXPECT_EQ(dashes.out, plain.out);
  EXPECT_EQ(dashes.exitCode, plain.exitCode);
  EXPECT_EQ(dashes.err, "yrn: --: no such option, ignored; yrn --help lists every option\n");
}

TEST(JsonRun, HelpAndVersionGiveADocumentOfTheirScreen) {
  for (const char* option : {"-?", "-H", "-!"}) {
    SCOPED_TRACE(option);
    ProgramRun plain, asJson, jsonAfter;
    plain.args = {"-C-", option};
    asJson.args = {"-C-", "--json", option};
    jsonAfter.args = {"-C-", option, "--json"};
    const ProgramResult screen = runProgram(plain);
    for (const ProgramRun& run : {asJson, jsonAfter}) {
      const ProgramResult result = runProgram(run);
      EXPECT_EQ(result.exitCode, screen.exitCode);
      ASSERT_FALSE(result.out.empty());
      EXPECT_EQ(result.out.front(), '{') << readable(result.out);
      const Json doc = parsed(result);
      EXPECT_EQ(doc["complete"], false);
      EXPECT_EQ(doc["exit_code"], 0);
      // The screen's lines in UTF-8; the first, empty, one is the line end
      // that follows "Now counting..." on the console.
      std::string lines;
      for (const Json& line : doc["messages"]) lines += line.get<std::string>() + "\n";
      const std::string progress = "Now counting...";
      EXPECT_EQ(lines, readable(screen.out.substr(screen.out.find(progress) +
                                                  progress.size())));
    }
  }
}

// The line of --version, read from nothing, as the document's message.
TEST(JsonRun, TheVersionLineIsTheDocumentsMessage) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--json", "--version"}, {"--version", "--json"}}) {
    ProgramRun run;
    run.args = args;
    const ProgramResult result = runProgram(run);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    const Json doc = parsed(result);
    EXPECT_EQ(doc["complete"], false);
    EXPECT_EQ(doc["exit_code"], 0);
    EXPECT_EQ(doc["messages"], Json::array({"yrn 1.49d"})) << result.out;
  }
}

// The list of --help, read from nothing, as the document's messages.
TEST(JsonRun, TheHelpListIsTheDocumentsMessages) {
  ProgramRun plain, asJson;
  plain.args = {"--help"};
  asJson.args = {"--json", "--help"};
  const ProgramResult list = runProgram(plain);
  const Json doc = parsed(runProgram(asJson));
  EXPECT_EQ(doc["complete"], false);
  EXPECT_EQ(doc["exit_code"], 0);
  std::string lines;
  for (const Json& line : doc["messages"]) lines += line.get<std::string>() + "\n";
  EXPECT_EQ(lines, readable(list.out));
}
