/*
 * Feeds askSplit its keys from a string and checks both the answer it returns and the text it
 * writes. The end of the string acts as the end of input, which answers No, so a case without a
 * valid key still ends.
 */
#include "monitor/split/split_offer.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace yrn {
using namespace common;
using feelog::CallRecord;

namespace {

struct Asked {
  SplitAnswer answer;
  std::string out;
};

Asked ask(const std::string& keys) {
  Asked result;
  // The console writes into result.out, so the text is returned together with the answer.
  Console con = captureConsole(&result.out, &keys);
  CallRecord record;
  record.line = "93/02/10 10:00:00 0:03:00 10 NIFTY";
  result.answer = askSplit(con, record, "WTERM.TEL", std::nullopt);
  return result;
}

}  // namespace

TEST(AskSplit, ShowsTheRecordAndTheQuestion) {
  const Asked a = ask("y");
  EXPECT_EQ(a.out,
            "\r\n■『WTERM.TEL』料金FILE中に以下の data が発見されました。\r\n\r\n"
            "93/02/10 10:00:00 0:03:00 10 NIFTY\r\n\r\n"
            "料金FILEを分割しますか？([Y]es/[N]o/[Q]uit) : Yes!\r\n");
}

TEST(AskSplit, AnswersByKey) {
  // The part of the question after this text is the reply alone, which lets the cases leave out
  // the record and the heading.
  const std::string prompt = "([Y]es/[N]o/[Q]uit) : ";
  constexpr SplitAnswer kYes = SplitAnswer::Yes, kNo = SplitAnswer::No,
                        kQuit = SplitAnswer::Quit;
  struct Case { const char* keys; SplitAnswer answer; const char* reply; };
  // The three-byte cases go through readAnswerKey: EF BE 9D gives 0xF9D, and 0xF9D - 0xF61 + 0xA1
  // is 0xDD, the Yes key. EF BD B1 gives 0xB1, which is no answer, so the n after it decides.
  for (const Case& c : std::initializer_list<Case>{
           {"Y", kYes, "Yes!"},
           {"y", kYes, "Yes!"},
           {"\xDD", kYes, "Yes!"},            // ﾝ, the Y key in kana mode
           {"\xEF\xBE\x9D", kYes, "Yes!"},    // ﾝ from a UTF-8 terminal
           {"N", kNo, "No!"},
           {"n", kNo, "No!"},
           {"\xD0", kNo, "No!"},            // ﾐ
           {"\xEF\xBE\x90", kNo, "No!"},
           {"", kNo, "No!"},                // end of input
           {"x\r 7", kNo, "No!"},           // other keys ignored, then the end
           {"xzy", kYes, "Yes!"},
           {"\xEF\xBD\xB1n", kNo, "No!"},   // ｱ ignored
           {"\xEFy", kYes, "Yes!"},           // a broken sequence
           {"Q", kQuit, "処理を中断します。"},
           {"q", kQuit, "処理を中断します。"},
           {"\xC0", kQuit, "処理を中断します。"},  // ﾀ
           {"\xEF\xBE\x80", kQuit, "処理を中断します。"},
       }) {
    const Asked a = ask(c.keys);
    EXPECT_EQ(a.answer, c.answer) << c.reply;
    const size_t at = a.out.find(prompt);
    ASSERT_NE(at, std::string::npos);
    // Comparing up to the end also shows that ignored keys are not echoed and do not repeat the
    // question.
    EXPECT_EQ(a.out.substr(at + prompt.size()), std::string(c.reply) + "\r\n");
  }
}

TEST(AskSplit, AGivenAnswerReadsNoKey) {
  for (const SplitAnswer given : {SplitAnswer::Yes, SplitAnswer::No}) {
    std::string out;
    // Had this key been read, the answer would be Quit; keyPos still at 0 shows that it was left
    // alone.
    const std::string keys = "q";
    Console con = captureConsole(&out, &keys);
    CallRecord record;
    record.line = "93/02/10 10:00:00 0:03:00 10 NIFTY";
    EXPECT_EQ(askSplit(con, record, "WTERM.TEL", given), given);
    EXPECT_TRUE(out.ends_with(given == SplitAnswer::Yes ? ") : Yes!\r\n" : ") : No!\r\n"))
        << out;
    EXPECT_EQ(con.keyPos, 0u);
  }
}

}  // namespace yrn
