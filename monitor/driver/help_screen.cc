/*
 * Prints the fixed texts of yrn: the help and version screens of the old style, the --help list,
 * the version line and the shell completion scripts. The --help list and the scripts are built
 * from kOptions, the table the command line is read by, so a new row reaches both without a change
 * here. The help screen and the paragraphs around the option list are literal text and have to be
 * edited by hand. Each function only writes to the console it is given; stopping the run and
 * choosing its exit code are left to the caller.
 */
#include "monitor/driver/help_screen.h"

#include <string>

#include "common/display.h"
#include "common/option_table.h"
#include "monitor/config/settings.h"
#include "monitor/driver/options.h"

namespace yrn {

using namespace common;

namespace {

// The lines of the help screen after its title.
constexpr const char* kHelpScreenLines[] = {
    "",
    " 使用法 : YRN [option] [path] [option]",
    "",
    " [option] --------------------------------------------------------------------",
    " -Mn  : 目標金額を n ￥ に設定する      -C  : YRN.CFG の指定 （例:-Ca:\\CCT\\）",
    " -Dn  : 料金集計開始日を n 日にする     -Tn : 消費税の利率 [ﾃﾞﾌｫﾙﾄ 3(%)]",
    " -K   : キーの入力待ちをする(-K+,-K-)   -H  : ヘルプメッセージ",
    " -P   : ＥＳＣ表示(-P+,-P-)",
    " -L   : モノクロ２階調表示mode          -Bn : 基本料金を n ￥ に設定する",
    "",
    " [path] ----------------------------------------------------------------------",
    "  料金FILEのあるﾃﾞｨﾘｸﾄﾘのpath名や料金FILE名を20個まで入力出来ます。",
    "  (Ex.  A>YRN A:\\WTERM\\                                                     )",
    "  (Ex2. A>YRN A:\\WTERM\\WTERM.TEL A:\\KMTERM\\KT.TEL A:\\CCT\\ACCESS.LOG         )",
    "",
    " [path]が指定されなかった場合、環境変数 WTERM , PARVOX , ETERM , CCT , PATH を",
    " 探して最初に見付かったものを使用します。",
    "",
    " [対応料金file] --------------------------------------------------------------",
    "  WTERM.TEL    PARVOX.TEL    ET.REC     KT.TEL    KTX.LOG    MOBAR.TEL",
    "  ACCESS.LOG   MYLOG.DAT     POHONE.TXT",
};

// The list of --help: our own text, for a user of today who wants every
// option, key group, variable and exit code on one page. The options' lines
// come from the table of options, between these two parts.
constexpr const char* kHelpListHead[] = {
    "yrn: this accounting month's telephone charges against a budget",
    "",
    "Usage: yrn [option] [path] [option]",
    "       yrn --json [option] [path]     yrn --chart FILE [option] [path]",
    "       yrn --oneline [option] [path]  yrn --alert[=50,80,100] [option] [path]",
    "",
    "Options (the value follows the letter; \"/\" may stand for \"-\"):",
};

// Nothing ties these lines to the code they describe. The limit of 20 paths, exit code 13
// (kBadOptionExitCode) and the names of keys and variables have to be changed here whenever they
// change elsewhere.
constexpr const char* kHelpListTail[] = {
    "",
    "Long options take their value after \"=\" or as the next argument. An",
    "unknown long option, or one without its value, stops the run (exit 13);",
    "an unknown option letter is ignored, with a line on standard error.",
    "",
    "Paths: fee logs or directories of them, up to 20. Without one: the first",
    "  log found in the current directory, WTERM, PARVOX, ETERM, CCT or PATH.",
    "",
    "YRN.CFG (\"*key = value\" lines; other lines register networks):",
    "  money       *目標額 *基本料金 *消費税 *接続時間 *他課金の合算",
    "  month       *集計開始日 *臨時休日",
    "  screen      *入力待ち *液晶MODE *その他の課金 *表示[ESC使用]",
    "              *表示[異常ﾃﾞｰﾀ] *表示[...] (lines and plan tables)",
    "  discounts   *加入ﾃﾚｼﾞｮｰｽﾞ *加入ﾃﾚﾜｲｽﾞ",
    "  calling     *通話可能 *区域内 *__隣接 *__20km ... *_160km *+160km",
    "  logs        *入力ﾌｧｲﾙ",
    "  split       *Parvox *分割FILE *分割開始日 *集計結果",
    "  networks    name, 3 groups of 3 units (class letters Q X S A T B C)",
    "  A line typed by hand (*目標額=9,000円, full-width blanks and keys) is read",
    "  as meant, with a line on standard error for every line read so or amiss.",
    "",
    "Environment: YRN_CFG WTERM PARVOX ETERM CCT PATH YRN_ENCODING",
    "  LC_ALL LC_CTYPE LANG (a UTF-8 locale: UTF-8 on a terminal, LF line ends);",
    "  a pipe or a file: Shift-JIS with the footer's bell unless YRN_ENCODING=utf-8",
    "  XDG_CONFIG_HOME HOME (YRN.CFG last in $XDG_CONFIG_HOME/yrn/, ~/.config/yrn/)",
    "  YRN_AMBIGUOUS_WIDE (ambiguous characters drawn wide: no blank after)",
    "  XDG_STATE_HOME (--alert keeps the shares told in $XDG_STATE_HOME/yrn/,",
    "  ~/.local/state/yrn/)",
    "",
    "Exit codes: 0 done; 1 today's spending over today's limit; 2 no fee log",
    "  could be opened; 3 --alert told a share of the budget; 10 the yearly",
    "  report not written; 11 the chart not written; 13 a --date, --split,",
    "  --alert or --completion value not valid, an unknown long option or a",
    "  missing value, two outputs that replace the screen, tables not written",
    "  together (--csv takes one); n \"Runtime error n\" (an I/O error). See yrn(1).",
};

}  // namespace

// The option lines are made anew from the table on each call, in the order of its rows, so moving
// a row in kOptions also moves its line in this list.
void printHelpList(Console& con) {
  for (const char* line : kHelpListHead) consoleWriteLine(con, line);
  for (const std::string& line : optionListLines(kOptions, OptionListLayout{})) {
    consoleWriteLine(con, line);
  }
  for (const char* line : kHelpListTail) consoleWriteLine(con, line);
}

// Unlike the version screen, this does not end a progress line first: --version is answered before
// anything is read, and its output is to be one line alone.
void printVersionLine(Console& con) {
  consoleWriteLine(con, std::string("yrn ") + kVersionText);
}

void printCompletionScript(Console& con, Shell shell) {
  // The script goes out whole through consoleWriteBytes, not line by line, so no line ends are
  // added here to text that a shell will read. "yrn" is the command name the script completes.
  consoleWriteBytes(con, completionScript("yrn", shell, kOptions));
}

void printHelpScreen(Console& con) {
  // Has to come before the title, which would otherwise continue a progress line still open on the
  // screen. In captured output it shows as the leading CR LF that the tests expect.
  consoleLineEnd(con);
  // The version gets a field of five columns, which 1.49d fills exactly. A longer text would not
  // fit the field, and the tests compare this title byte for byte.
  consoleWriteLine(con, "《  ﾊﾟｿｺﾝ通信自制 soft" " 『ＹＲＮ』 version " +
                            rightFit(kVersionText, 5) + "  》");
  // The first entry is empty and gives the blank line under the title.
  for (const char* line : kHelpScreenLines) consoleWriteLine(con, line);
}

// Calls of consoleWriteLine without a text make the blank lines between the paragraphs.
void printVersionScreen(Console& con) {
  consoleLineEnd(con);
  consoleWriteLine(con, std::string("YRN version ") + kVersionText);
  consoleWriteLine(con);
  consoleWriteLine(con,
                   "This program was made with many many free softwares and "
                   "my little technique.");
  consoleWriteLine(con);
  consoleWriteLine(con, "I wish to thank all free software programmer.");
  consoleWriteLine(con);
  // The 57 blanks push the closing word to columns 58 to 65. The version screen test repeats this
  // number, so both have to change together.
  consoleWriteLine(con, std::string(57, ' ') + "VELKORAN");
}

}  // namespace yrn
