#include "feelog/line_parser.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/text.h"
#include "feelog/test_lines.h"

namespace feelog {
using namespace common;

namespace {

// A line of blanks with the given bytes placed at their columns (from 1).
struct Placed {
  size_t column;
  const char* bytes;
};
std::string lineWith(std::initializer_list<Placed> parts) {
  std::string line;
  for (const Placed& p : parts) {
    const std::string bytes = p.bytes;
    if (line.size() < p.column - 1 + bytes.size()) {
      line.resize(p.column - 1 + bytes.size(), ' ');
    }
    line.replace(p.column - 1, bytes.size(), bytes);
  }
  return line;
}

// Every field set to a value that no line gives, to see what a parse leaves.
CallRecord untouchedRecord() {
  CallRecord r;
  r.serviceName = "old";
  r.date.year = 7777;
  r.date.month = r.date.day = 77;
  r.startHour = r.startMinute = r.startSecond = 77;
  r.endHour = r.endMinute = r.endSecond = 77;
  r.durationHours = r.durationMinutes = r.durationSeconds = 77;
  r.charge = -5;
  r.valid = true;
  return r;
}

const char* const kWtermLine =
    "1994/03/16  13:25:23  [00:42:33]    570円  0041-03-3505    TTNet-Tokyo";
const char* const kParvoxLine = "1994/03/13 00:13:12 00:41:55   170  : MIX";
const char* const kMobarLine =
    "1994/03/18 19:44:10 01:02:22   630 円 BBS-ｻｸﾗﾈｯﾄ";
const char* const kEtRecLine =
    "Fri Mar 11 15:11:22 1994  00:30:17  0110yen  0990-51-0220";
const char* const kKtTelLine =
    "94/03/08(火)  14:02:11  [02:02:14]  \\1,630    TTNet-Tokyo";
const char* const kAccessLine =
    "MIX                   94-03-10 22:05:32  94-03-10 23:07:19  01:01:47";
// The name was cut at 21 bytes through the middle of a character.
const char* const kMylogLine =
    "TTNet 新宿アクセスポ\x83"
    " 0334528800 94/03/02 20:43:11 21:25:43 00:42:32   430";
const char* const kKtxLine = "94/03/11(金) 10:15:40 01:32:01    1,230円 BBS-ｻｸﾗﾈｯﾄ";
const char* const kPhoneLine =
    "TTNet-Tokyo  0041-03-3505     1994/03/18(金) 00:36:31～01:18:16";

TEST(DetectFormat, RecognisesEachFormat) {
  struct Case { const char* line; uint8_t want; };
  for (const Case& c : std::initializer_list<Case>{
           {kWtermLine, kWtermTel}, {kParvoxLine, kParvoxTel},
           {kMobarLine, kMobarTel}, {kEtRecLine, kEtRec},
           {kKtTelLine, kKtTel}, {kAccessLine, kAccessLog},
           {kMylogLine, kMylogDat}, {kKtxLine, kKtxLog},
           {kPhoneLine, kPhoneTxt}}) {
    EXPECT_EQ(detectFormat(c.line), c.want) << c.line;
  }
}

TEST(DetectFormat, GivesZeroForOtherLines) {
  for (const char* line :
       {"", "WTERM 通信料金記録", "1994/03/12  23:4", "NO CARRIER",
        "94/03/07(月) 22:1", "---- 1994年3月 ----",
        // "yen" alone, a byte short of its place, and upper-case YEN
        "Fri Mar 11 15:11:22 1994  00:30:17  0110 yen  ASCII-NET",
        "Fri Mar 11 15:11:22 1994  00:30:17  0110YEN  ASCII-NET",
        // the WTERM.TEL columns with a tab for one blank
        "1994/03/16  13:25:23\t [00:42:33]    570円"}) {
    EXPECT_EQ(detectFormat(line), kUnknownFormat) << line;
  }
}

TEST(DetectFormat, TestsInTheFixedOrder) {
  struct Case { std::string line; uint8_t want; };
  for (const Case& c : std::initializer_list<Case>{
           // ET.REC and WTERM.TEL both hold: "yen" is tested first.
           {lineWith({{5, "Mar"}, {21, "  ["}, {41, "yen"}}), kEtRec},
           // WTERM.TEL and PARVOX.TEL
           {lineWith({{21, "  ["}, {35, "  : "}}), kWtermTel},
           // A PARVOX.TEL line has the ':' of col 14 that MOBAR.TEL tests.
           {lineWith({{14, ":"}, {35, "  : "}}), kParvoxTel},
           {lineWith({{14, ":"}, {36, "円"}}), kMobarTel},
           // MOBAR.TEL and KTX.LOG
           {lineWith({{3, "/"}, {14, ":"}, {16, ":"}, {25, ":"}, {36, "円"},
                      {40, "円"}}),
            kMobarTel},
           // KT.TEL and PHONE.TXT
           {lineWith({{9, "("}, {25, "["}, {41, "("}, {48, ":"}, {54, "～"}}),
            kKtTel},
           // ACCESS.LOG and MYLOG.DAT
           {lineWith({{25, "-"}, {28, "-"}, {34, ":"}, {36, "/"}, {37, ":"},
                      {39, "/"}, {44, "-"}, {45, ":"}, {47, "-"}, {48, ":"},
                      {53, ":"}, {54, ":"}, {56, ":"}, {57, ":"}}),
            kAccessLog},
       }) {
    EXPECT_EQ(detectFormat(c.line), c.want) << '"' << c.line << '"';
  }
}

TEST(DetectFormat, EtRecLineWithoutAMonthNameIsUnreadable) {
  EXPECT_EQ(detectFormat("Fri ??? 00 00:00:00 1994  00:00:00  0000yen  X"),
            kUnknownFormat);
  EXPECT_EQ(detectFormat("Fri Mzr 11 15:11:22 1994  00:30:17  0110yen  X"),
            kUnknownFormat);
  EXPECT_EQ(detectFormat("Fri mar 11 15:11:22 1994  00:30:17  0110yen  X"),
            kEtRec);
}

TEST(DetectFormat, ComparesShiftJisBytes) {
  EXPECT_EQ(std::string("円"), "\x89\x7E");
  EXPECT_EQ(std::string("～"), "\x81\x60");
}

TEST(ParseFeeLine, CutsTheColumnsOfEachFormat) {
  struct Case {
    const char* line;
    uint8_t format;
    std::string name;
    uint16_t year;
    uint8_t month, day, sh, sm, ss, eh, em, es, dh, dm, ds;
    int32_t charge;
  };
  const std::initializer_list<Case> cases = {
      {kWtermLine, kWtermTel, "TTNet-Tokyo", 1994, 3, 16, 13, 77, 77, 77, 77,
       77, 0, 42, 33, 570},
      {kParvoxLine, kParvoxTel, "MIX", 1994, 3, 13, 0, 13, 12, 0, 41, 55, 0,
       41, 55, 170},
      {kMobarLine, kMobarTel, "BBS-ｻｸﾗﾈｯﾄ", 1994, 3, 18, 19, 44, 10, 1, 2, 22,
       1, 2, 22, 630},
      {kEtRecLine, kEtRec, "0990-51-0220", 1994, 3, 11, 15, 77, 77, 77, 77,
       77, 0, 30, 17, 110},
      {kKtTelLine, kKtTel, "TTNet-Tokyo", 1994, 3, 8, 14, 77, 77, 77, 77, 77,
       2, 2, 14, 1630},
      {kAccessLine, kAccessLog, "MIX                  ", 1994, 3, 10, 22, 77,
       77, 77, 77, 77, 1, 1, 47, -5},
      {kMylogLine, kMylogDat, "TTNet 新宿アクセスポ ", 1994, 3, 2, 20, 77, 77,
       77, 77, 77, 0, 42, 32, 430},
      {kKtxLine, kKtxLog, "BBS-ｻｸﾗﾈｯﾄ", 1994, 3, 11, 10, 77, 77, 77, 77, 77,
       1, 32, 1, 1230},
      {kPhoneLine, kPhoneTxt, "TTNet-Tokyo  0041-03-3505     ", 1994, 3, 18,
       0, 36, 31, 1, 18, 16, 77, 77, 77, -5},
  };
  for (const Case& c : cases) {
    CallRecord r = untouchedRecord();
    parseFeeLine(c.line, c.format, r);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(r.serviceName, c.name);
    EXPECT_EQ(r.date.year, c.year);
    EXPECT_EQ(r.date.month, c.month);
    EXPECT_EQ(r.date.day, c.day);
    EXPECT_EQ(r.startHour, c.sh);
    EXPECT_EQ(r.startMinute, c.sm);
    EXPECT_EQ(r.startSecond, c.ss);
    EXPECT_EQ(r.endHour, c.eh);
    EXPECT_EQ(r.endMinute, c.em);
    EXPECT_EQ(r.endSecond, c.es);
    EXPECT_EQ(r.durationHours, c.dh);
    EXPECT_EQ(r.durationMinutes, c.dm);
    EXPECT_EQ(r.durationSeconds, c.ds);
    EXPECT_EQ(r.charge, c.charge);
    // Recognition and pricing are not the parser's.
    EXPECT_TRUE(r.valid);
  }
}

TEST(ParseFeeLine, FormatZeroSetsNothing) {
  CallRecord r = untouchedRecord();
  parseFeeLine(kWtermLine, kUnknownFormat, r);
  EXPECT_EQ(r.serviceName, "old");
  EXPECT_EQ(r.date.year, 7777);
  EXPECT_EQ(r.charge, -5);
}

TEST(ParseFeeLine, ReadsEtRecMonthNamesInAnyCase) {
  struct Case { const char* name; uint8_t want; };
  for (const Case& c : std::initializer_list<Case>{
           {"Jan", 1}, {"jan", 1}, {"JAN", 1}, {"fEB", 2}, {"Dec", 12},
           {"Sep", 9}, {"Xyz", 0}}) {
    CallRecord r;
    parseFeeLine(lineWith({{1, "Sat "}, {5, c.name},
                           {8, " 05 21:13:14 1994  00:12:34  0120yen"}}),
                 kEtRec, r);
    EXPECT_EQ(r.date.month, c.want) << c.name;
    EXPECT_EQ(r.date.day, 5);
    EXPECT_EQ(r.date.year, 1994);
  }
}

TEST(ParseFeeLine, ReadsEtRecChargeAfterBlanksAndZeros) {
  struct Case { const char* field; int32_t want; };
  for (const Case& c : std::initializer_list<Case>{
           {"  80", 80}, {"   0", 0}, {"0080", 80}, {"0000", 0},
           {"    ", 0}, {"1200", 1200}, {" 1 0", 0}}) {
    CallRecord r;
    r.charge = -1;
    parseFeeLine(lineWith({{1, "Sat Mar 05 21:13:14 1994  00:12:34  "},
                           {37, c.field}, {41, "yen  NIFTY-Serve"}}),
                 kEtRec, r);
    EXPECT_EQ(r.charge, c.want) << '"' << c.field << '"';
  }
}

TEST(ParseFeeLine, KeepsOnlyTheDigitsOfKtCharges) {
  struct Case { const char* field; uint8_t format; int32_t want; };
  for (const Case& c : std::initializer_list<Case>{
           {"\\1,230", kKtTel, 1230}, {"  \\120", kKtTel, 120},
           {"￥980", kKtTel, 980}, {"     0", kKtTel, 0},
           {" 1,230", kKtxLog, 1230}, {"12,345", kKtxLog, 12345},
           {"   ", kKtxLog, 0}}) {
    CallRecord r;
    r.charge = -1;
    const std::string line =
        c.format == kKtTel
            ? lineWith({{1, "94/03/08(火)  14:02:11  [02:02:14]  "},
                        {37, c.field}})
            : lineWith({{1, "94/03/11(金) 10:15:40 01:32:01   "},
                        {34, c.field}});
    parseFeeLine(line, c.format, r);
    EXPECT_EQ(r.charge, c.want) << '"' << c.field << '"';
  }
}

TEST(ParseFeeLine, ReadsTwoDigitYearsFrom1980To2079) {
  // A field that is not two digits is read as "19" and its text.
  struct Case { const char* digits; uint16_t want; };
  for (const Case& c : std::initializer_list<Case>{
           {"05", 2005}, {"93", 1993}, {"00", 2000}, {"79", 2079}, {"80", 1980},
           {"99", 1999}, {" 5", 0}, {"5 ", 0}}) {
    CallRecord r;
    std::string line = kKtTelLine;
    line.replace(0, 2, c.digits);
    parseFeeLine(line, kKtTel, r);
    EXPECT_EQ(r.date.year, c.want) << '"' << c.digits << '"';
  }
}

TEST(ParseFeeLine, BadFieldsGiveZeroAndEightBitFieldsKeepTheLowBits) {
  CallRecord r;
  // A trailing blank in the day, a negative hour, a year of -1.
  parseFeeLine("  -1/03/5   -1:25:23  [00:42:33]    570円", kWtermTel, r);
  EXPECT_EQ(r.date.year, 65535);
  EXPECT_EQ(r.date.month, 3);
  EXPECT_EQ(r.date.day, 0);
  EXPECT_EQ(r.startHour, 255);
  EXPECT_EQ(r.durationMinutes, 42);
  EXPECT_EQ(r.charge, 570);
  EXPECT_EQ(r.serviceName, "");
}

TEST(ParseFeeLine, ShortLinesGiveEmptyFields) {
  CallRecord r = untouchedRecord();
  parseFeeLine("94/03/11(金) 10:15:40 01:3", kKtxLog, r);
  EXPECT_EQ(r.serviceName, "");
  EXPECT_EQ(r.date.year, 1994);
  EXPECT_EQ(r.startHour, 10);
  EXPECT_EQ(r.durationHours, 1);
  EXPECT_EQ(r.durationMinutes, 3);
  EXPECT_EQ(r.durationSeconds, 0);
  EXPECT_EQ(r.charge, 0);
}

// The fields a call parse sets, to compare two parses.
std::string callFieldsOf(const CallRecord& r) {
  return std::string(r.serviceName) + "|" + std::to_string(r.startHour) + ":" +
         std::to_string(r.startMinute) + ":" + std::to_string(r.startSecond) + " " +
         std::to_string(r.endHour) + ":" + std::to_string(r.endMinute) + ":" +
         std::to_string(r.endSecond) + " " + std::to_string(r.durationHours) + ":" +
         std::to_string(r.durationMinutes) + ":" + std::to_string(r.durationSeconds) + " " +
         std::to_string(r.charge);
}

// A line read whole by its format's plan gives what reading each field by
// its columns gives, and so does the whole call with what the format works
// out: with any byte made a blank, a sign, a letter or another digit, and
// cut to any length.
TEST(ParseCallFields, ReadsAsFieldByField) {
  for (const char* full : {kWtermLine, kParvoxLine, kMobarLine, kEtRecLine,
                           kKtTelLine, kAccessLine, kMylogLine, kKtxLine,
                           kPhoneLine}) {
    const LogFormat& format = logFormat(detectFormat(full));
    std::vector<std::string> lines;
    for (size_t length = 0; length <= std::string_view(full).size(); ++length) {
      lines.emplace_back(full, length);
    }
    for (size_t column = 0; column < std::string_view(full).size(); ++column) {
      for (char byte : {' ', '-', 'x', '7'}) {
        std::string line = full;
        line[column] = byte;
        lines.push_back(line);
      }
    }
    for (const std::string& line : lines) {
      CallRecord planned = untouchedRecord(), byColumns = untouchedRecord();
      parseCallFields(line, format, planned);
      parseCallFieldsByColumns(line, format, byColumns);
      EXPECT_EQ(callFieldsOf(planned), callFieldsOf(byColumns)) << '"' << line << '"';
      // The whole call: the start or the duration worked out on the way
      // as from the fields read by their columns.
      CallRecord whole = untouchedRecord();
      parseCall(line, format, whole);
      if (format.duration == DurationForm::FromTimes) durationFromTimes(byColumns);
      if (format.time == TimeForm::End) startFromEnd(byColumns);
      EXPECT_EQ(callFieldsOf(whole), callFieldsOf(byColumns)) << '"' << line << '"';
    }
  }
}

TEST(DurationFromTimes, RunsPastMidnight) {
  struct Case { int sh, sm, ss, eh, em, es, dh, dm, ds; };
  for (const Case& c : std::initializer_list<Case>{
           {23, 59, 30, 0, 0, 10, 0, 0, 40},
           {23, 56, 5, 0, 7, 3, 0, 10, 58},
           {0, 36, 31, 1, 18, 16, 0, 41, 45},
           {10, 0, 0, 10, 0, 0, 0, 0, 0},
           {12, 0, 0, 11, 59, 59, 23, 59, 59},
           {22, 30, 0, 1, 15, 0, 2, 45, 0}}) {
    CallRecord r;
    r.startHour = c.sh, r.startMinute = c.sm, r.startSecond = c.ss;
    r.endHour = c.eh, r.endMinute = c.em, r.endSecond = c.es;
    durationFromTimes(r);
    EXPECT_EQ(r.durationHours, c.dh) << c.sh << ":" << c.sm << ":" << c.ss;
    EXPECT_EQ(r.durationMinutes, c.dm) << c.sh << ":" << c.sm << ":" << c.ss;
    EXPECT_EQ(r.durationSeconds, c.ds) << c.sh << ":" << c.sm << ":" << c.ss;
    EXPECT_EQ(r.endHour, c.eh);
    EXPECT_EQ(r.endMinute, c.em);
    EXPECT_EQ(r.endSecond, c.es);
  }
}

TEST(StartFromEnd, SubtractsTheDurationAsATimeOfDay) {
  struct Case { int sh, sm, ss, eh, em, es, h, m, s; };
  for (const Case& c : std::initializer_list<Case>{
           {10, 5, 10, 0, 10, 20, 9, 54, 50},
           {0, 5, 0, 0, 10, 0, 23, 55, 0},
           {0, 13, 12, 0, 41, 55, 23, 31, 17},
           {7, 0, 0, 7, 0, 0, 0, 0, 0}}) {
    CallRecord r;
    r.startHour = c.sh, r.startMinute = c.sm, r.startSecond = c.ss;
    r.endHour = c.eh, r.endMinute = c.em, r.endSecond = c.es;
    r.date.day = 13;
    startFromEnd(r);
    EXPECT_EQ(r.startHour, c.h) << c.sh << ":" << c.sm << ":" << c.ss;
    EXPECT_EQ(r.startMinute, c.m) << c.sh << ":" << c.sm << ":" << c.ss;
    EXPECT_EQ(r.startSecond, c.s) << c.sh << ":" << c.sm << ":" << c.ss;
    EXPECT_EQ(r.date.day, 13);
  }
}

TEST(SkipToNonZeroDigit, DropsEverythingBeforeTheFirstNonZeroDigit) {
  struct Case { const char* text; const char* want; };
  for (const Case& c : std::initializer_list<Case>{
           {"  80", "80"}, {"0080", "80"}, {"0000", ""}, {"    ", ""},
           {"", ""}, {"1000", "1000"}, {"\\ 05", "5"}, {"0 10", "10"}}) {
    EXPECT_EQ(skipToNonZeroDigit(c.text), c.want) << '"' << c.text << '"';
  }
}

// The name is cut from column 1, so only its end can split a character:
// a lead byte left there without its second byte.
TEST(BlankBrokenDoubleByteEnds, BlanksALeadByteCutOffAtTheEnd) {
  struct Case { std::string text; std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {"PC-VAN", "PC-VAN"},
           {"TTNet 新宿\x83", "TTNet 新宿 "},
           {"A\x80", "A "},
           {"A\xFF", "A "},
           {"\x83", " "},
           {"", ""},
           // Whole double-byte characters at either end stay, also when
           // their second byte lies in the lead-byte range (東 is 93 8C).
           {"日経MIX", "日経MIX"},
           {"ABC東", "ABC東"},
           {"東京\x83", "東京 "},
           {"\x83" "ABC", "\x83" "ABC"},
           {"\x9F" "A\xE0", "\x9F" "A "},
           // Half-width katakana are whole characters.
           {"ｻｸﾗ", "ｻｸﾗ"}}) {
    std::string text = c.text;
    blankBrokenDoubleByteEnds(text);
    EXPECT_EQ(text, c.want) << c.text;
  }
}

// The name is read from its end; walking its characters from the start
// must find the same half character, for every text of up to six bytes of
// ASCII, half-width katakana, lead bytes and bytes that are second bytes
// only.
TEST(BlankBrokenDoubleByteEnds, ReadFromTheEndAsFromTheStart) {
  const char bytes[] = {'A', '\x40', '\xA0', '\x81', '\x9F', '\xE0', '\xFC'};
  const size_t kinds = sizeof bytes;
  auto halfAtEndWalked = [](const std::string& text) {
    size_t i = 0;
    while (i + 1 < text.size()) i += common::isShiftJisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i + 1 == text.size() && common::isShiftJisLeadByte(static_cast<unsigned char>(text[i]));
  };
  for (size_t length = 0; length <= 6; ++length) {
    size_t count = 1;
    for (size_t i = 0; i < length; ++i) count *= kinds;
    for (size_t n = 0; n < count; ++n) {
      std::string text;
      for (size_t i = 0, rest = n; i < length; ++i, rest /= kinds) text += bytes[rest % kinds];
      ASSERT_EQ(endsInHalfCharacter(text), halfAtEndWalked(text)) << testing::PrintToString(text);
    }
  }
}

}  // namespace

// The date alone is the date the whole parse gives, for every format and for
// every length a line may be cut to.
TEST(FeeLineDate, IsTheDateOfTheWholeParse) {
  for (const char* full : {kWtermLine, kParvoxLine, kMobarLine, kEtRecLine,
                           kKtTelLine, kAccessLine, kMylogLine, kKtxLine,
                           kPhoneLine}) {
    const uint8_t format = detectFormat(full);
    const std::string line = full;
    for (size_t length = 0; length <= line.size(); ++length) {
      const std::string_view cut(line.data(), length);
      CallRecord r = untouchedRecord();
      r.date.year = 0;
      r.date.month = r.date.day = 0;
      parseFeeLine(cut, format, r);
      const Date d = feeLineDate(cut, format);
      EXPECT_EQ(d.year, r.date.year) << full << " cut to " << length;
      EXPECT_EQ(d.month, r.date.month) << full << " cut to " << length;
      EXPECT_EQ(d.day, r.date.day) << full << " cut to " << length;
    }
  }
  const Date none = feeLineDate(kWtermLine, kUnknownFormat);
  EXPECT_EQ(none.year, 0);
  EXPECT_EQ(none.month, 0);
  EXPECT_EQ(none.day, 0);
}

// Charges in any form the general number conversion reads, and none it
// does not.
TEST(ParseFeeLine, ReadsChargesAsTheNumberConversionDoes) {
  struct Case { const char* charge; int32_t want; };
  for (const Case& c : std::initializer_list<Case>{
           {"   570", 570}, {"999999", 999999}, {"     0", 0}, {"      ", 0},
           {"  +570", 570}, {"  -570", -570}, {"  $23A", 0x23A},
           {" 5 7 0", 0}, {"  570 ", 0}, {"  57x0", 0}}) {
    CallRecord r;
    parseFeeLine(lineWith({{1, "1994/03/16  13:25:23  [00:42:33]"},
                           {34, c.charge}, {40, "円  0041-03-3505"}}),
                 kWtermTel, r);
    EXPECT_EQ(r.charge, c.want) << "[" << c.charge << "]";
  }
}

}  // namespace feelog
