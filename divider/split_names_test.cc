/*
 * Checks the split file and archive names against tables of log names and cut-offs. Many rows sit
 * where the arithmetic turns over: a January cut-off, the year 00, a missing month.
 */
#include "divider/split_names.h"

#include <gtest/gtest.h>

namespace sab_len {

TEST(MakeSplitName, NamesTheMonthBeforeTheCutOff) {
  struct Case { const char* log; const char* cutOff; const char* want; };
  // Month 01 becomes 12, not 0. An empty cut-off and month 00 both count as 0, and 0 - 1 held in a
  // uint8_t is 255. The valid UTF-8 name written in escapes has three-byte characters: two take 6
  // bytes, a third would need 9 of the 8 allowed, so two blanks fill the rest.
  for (const Case& c : std::initializer_list<Case>{
           {"C:\\LOG\\WTERM.TEL", "930301", "WTERM   .002"},
           {"logs/WTERM.TEL", "930101", "WTERM   .012"},
           {"WTERM.TEL", "931201", "WTERM   .011"},
           {"A:PARVOX.TEL", "940101", "PARVOX  .012"},
           {"/home/me/ACCESS.LOG", "20260301", "ACCESS  .002"},
           {"ACCESS.LOG", "20000101", "ACCESS  .012"},
           {"VERYLONGNAME.LOG", "930301", "VERYLONG.002"},
           {"NOEXT", "930301", "NOEXT   .002"},
           {"WTERM.TEL", "", "WTERM   .255"},
           {"WTERM.TEL", "930001", "WTERM   .255"},
           // A UTF-8 name is cut between its characters, not inside one.
           {"/home/me/\xE3\x83\xAD\xE3\x82\xB0\xE3\x83\x95\xE3\x82\xA1.TEL", "930301",
            "\xE3\x83\xAD\xE3\x82\xB0  .002"},
           {"\xE3\x83\xAD\xE3\x82\xB0\xE3\x83.TEL", "930301",  // not UTF-8
            "\xE3\x83\xAD\xE3\x82\xB0\xE3\x83.002"},
           {"ﾛｸﾞﾌｧｲﾙ.TEL", "930301", "ﾛｸﾞﾌｧｲﾙ .002"},
           // A double-byte character whose second byte is 0x5C ("\\") is no separator.
           {"C:\\LOG\\WTERMソ.TEL", "930301", "WTERMソ .002"},
           {"logs/表能.TEL", "930301", "表能    .002"}}) {
    // All rows share this line, so the streamed input tells which one failed.
    EXPECT_EQ(makeSplitName(c.log, c.cutOff), c.want) << c.log << ' ' << c.cutOff;
  }
  EXPECT_EQ(splitFileName("WTERM   .002"), "WTERM.002");
}

TEST(IsSplitFileName, TakesTheLogsSplitFilesOfAnyMonth) {
  struct Case { const char* name; const char* log; bool want; };
  // The stem comes from makeSplitName with an empty cut-off: "WTERM.255" less its last three
  // characters is "WTERM.", and exactly three digits must follow. Thus .02 and .0021 fail by
  // length and .0x2 by its letter, while 255 passes like a real month.
  for (const Case& c : std::initializer_list<Case>{{"WTERM.002", "logs/WTERM.TEL", true},
                                                   {"WTERM.255", "WTERM.TEL", true},
                                                   {"WTERM.02", "WTERM.TEL", false},
                                                   {"WTERM.0021", "WTERM.TEL", false},
                                                   {"WTERM.0x2", "WTERM.TEL", false},
                                                   {"PARVOX.002", "WTERM.TEL", false},
                                                   {"shadow", "WTERM.TEL", false},
                                                   {"VERYLONG.012", "VERYLONGNAME.LOG", true}}) {
    EXPECT_EQ(isSplitFileName(c.name, c.log), c.want) << c.name << ' ' << c.log;
  }
}

TEST(MakeArchiveName, NamesTheYearOfTheSplitMonth) {
  struct Case { const char* cutOff; const char* want; };
  // Only a January cut-off steps the year back. With two digits, 00 has no year before it and
  // turns to 99; with four, 2010 becomes 2009, whose last two digits keep their zero.
  for (const Case& c : std::initializer_list<Case>{{"930301", "SABLEN93.LZH"},
                                                   {"930101", "SABLEN92.LZH"},
                                                   {"000101", "SABLEN99.LZH"},
                                                   {"100101", "SABLEN09.LZH"},
                                                   {"20260301", "SABLEN26.LZH"},
                                                   {"20000101", "SABLEN99.LZH"},
                                                   {"20100101", "SABLEN09.LZH"}}) {
    EXPECT_EQ(makeArchiveName(c.cutOff), c.want) << c.cutOff;
  }
}

TEST(RemoveBlanks, RemovesEveryBlank) {
  EXPECT_EQ(removeBlanks(" A B  C "), "ABC");
  EXPECT_EQ(removeBlanks(""), "");
}

}  // namespace sab_len
