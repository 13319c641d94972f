/*
 * Drives askSplit with keys from a string and checks the answer, the state of the run and the
 * exact text written. Each question gets a fresh console and monitor, so no case can affect the
 * next.
 */
#include "monitor/accounting/split_branch.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace yrn {
using namespace common;

namespace {

struct Asked {
  bool answer;
  std::string out;
  RunState run;
};

// The console writes into result.out, so result is declared before it; the run state is copied out
// because the monitor ends with this call.
Asked ask(const std::string& keys) {
  Asked result;
  Console con = captureConsole(&result.out, &keys);
  Monitor m(con);
  m.reader.currentFormat = kWtermTel;
  // The line is set directly, without a log, since askSplit only prints it.
  m.record.line = "93/02/10 10:00:00 0:03:00 10 NIFTY";
  result.answer = askSplit(m);
  result.run = m.run;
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
  const std::string prompt = "([Y]es/[N]o/[Q]uit) : ";
  struct Case { const char* keys; bool answer; bool quit; const char* reply; };
  // The UTF-8 cases fold three bytes into one: EF BE 9D gives F9D, and F9D - F61 + A1 = DD, the
  // same key as the single byte.
  for (const Case& c : std::initializer_list<Case>{
           {"Y", true, false, "Yes!"},
           {"y", true, false, "Yes!"},
           {"\xDD", true, false, "Yes!"},            // ﾝ, the Y key in kana mode
           {"\xEF\xBE\x9D", true, false, "Yes!"},    // ﾝ from a UTF-8 terminal
           {"N", false, false, "No!"},
           {"n", false, false, "No!"},
           {"\xD0", false, false, "No!"},            // ﾐ
           {"\xEF\xBE\x90", false, false, "No!"},
           {"", false, false, "No!"},                // end of input
           {"x\r 7", false, false, "No!"},           // other keys ignored, then the end
           {"xzy", true, false, "Yes!"},
           {"\xEF\xBD\xB1n", false, false, "No!"},   // ｱ ignored
           {"\xEFy", true, false, "Yes!"},           // a broken sequence
           {"Q", false, true, "処理を中断します。"},
           {"q", false, true, "処理を中断します。"},
           {"\xC0", false, true, "処理を中断します。"},  // ﾀ
           {"\xEF\xBE\x80", false, true, "処理を中断します。"},
       }) {
    const Asked a = ask(c.keys);
    EXPECT_EQ(a.answer, c.answer) << c.reply;
    EXPECT_EQ(a.run.finished, c.quit);
    EXPECT_EQ(a.run.exitCode, 0);
    const size_t at = a.out.find(prompt);
    ASSERT_NE(at, std::string::npos);
    // Comparing everything after the prompt also proves that ignored keys echo nothing.
    EXPECT_EQ(a.out.substr(at + prompt.size()), std::string(c.reply) + "\r\n");
  }
}

}  // namespace yrn
