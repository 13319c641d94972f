/*
 * Writes the texts that runDivider shows when it ends without a division: usage, help list,
 * version and completion script. Each function only writes to the console; the caller flushes it
 * and picks the exit code. The help list and the completion script both take their options from
 * kOptions, while the usage screen spells its options out by hand and does not follow a change of
 * that table.
 */
#include "divider/screens.h"

#include <string>

#include "common/option_table.h"
#include "divider/divider.h"
#include "divider/options.h"

namespace sab_len {

using namespace common;

void writeUsageScreen(Console& con) {
  consoleWriteLine(con);
  consoleWriteLine(con, std::string("Parvox file divider SAB_LEN version ") + kDividerVersion);
  consoleWriteLine(con);
  consoleWriteLine(con, "使用法 : SAB_LEN.EXE [option] <料金file名> <出力先ﾃﾞｨﾚｸﾄﾘ>");
  consoleWriteLine(con);
  consoleWriteLine(con, "[option]---------------------------------------------------------------------");
  consoleWriteLine(con, " -Pyymmdd    : 区切れ日の設定 yymmdd 以前のdataを分割します。");
  consoleWriteLine(con, "               ex. 1992年 3月 1日 より前のdataを分割する場合 -> -P920301");
  consoleWriteLine(con);
  consoleWriteLine(con, " -E          : 分割したfileの削除。");
  consoleWriteLine(con, " -A          : 分割したfileを LHA.EXE で圧縮する。");
  consoleWriteLine(con, " -?          : Help message の表示。");
  consoleWriteLine(con, "------------------------------------------------------------------------------");
  // The month is the one before the cut-off, as in makeSplitName: -P930301 gives 3 - 1 = 2, filled
  // to 002, and a January cut-off gives 012.
  consoleWriteLine(con, " 分割FILE名は [料金FILE.開始月]   ex.WTERM.TEL の２月を分割 -> WTERM.002");
  // The two digits are the year of that month, so -P930301 gives 93 but -P930101 gives 92.
  consoleWriteLine(con, " 圧縮FILE名は [SABLEN開始年.LZH]  ex.SABLEN93.LZH");
  consoleWriteLine(con);
  consoleWriteLine(con, " ∥LHA による 分割FILE の圧縮を行う場合、path の通ったﾃﾞｨﾚｸﾄﾘに LHA.EXE を∥");
  // The blanks bring the closing bar under the one above, with a full-width character counted as
  // two columns.
  consoleWriteLine(con, " ∥置いておいて下さい。                                                   ∥");
  consoleWriteLine(con);
  consoleWriteLine(con, " 対応料金file: ACCESS.LOG  KT.TEL      WTERM.TEL  ET.REC  KTX.LOG");
  consoleWriteLine(con, "               MOBAR.TEL   PARVOX.TEL  MYLOG.DAT");
}

namespace {

// The list of --help: our own text, every option, file, variable and exit
// code on one page. The options' lines come from the table of options,
// between these two parts.
constexpr const char* kHelpListHead[] = {
    "sab_len: cut the calls before a date off a fee log, keep or pack them",
    "",
    "Usage: sab_len [option] <fee log> [<output directory>]",
    "",
    "Options (\"/\" may stand for \"-\"):",
};

// The texts of the right half close to their options.
constexpr common::OptionListLayout kHelpListLayout{.spellingWidth = 12, .rightSpellingWidth = 4};

// The empty first entry sets this part off from the option lines written just before it. File
// names, variables and exit codes are typed in here, so a change to them elsewhere in the divider
// does not reach this text by itself.
constexpr const char* kHelpListTail[] = {
    "",
    "An unknown long option stops the run (exit 13); an unknown option letter",
    "is ignored, with a line on standard error.",
    "",
    "Files: the split file NAME.0mm (the month split off) and the archive",
    "  SABLENyy.LZH in the output directory (the current one when none). What",
    "  lha writes is shown (on standard error) only when packing fails.",
    "",
    "Environment: TMP (the temporary files), PATH (for lha), YRN_ENCODING,",
    "  YRN_AMBIGUOUS_WIDE (ambiguous characters drawn wide: no blank after),",
    "  LC_ALL LC_CTYPE LANG (a UTF-8 locale: UTF-8 on a terminal, LF line ends);",
    "  a pipe or a file: Shift-JIS unless YRN_ENCODING=utf-8",
    "",
    "Exit codes: 0 done, also when packing failed; 1 an output file would be",
    "  the log; 2 no such log; 12 the log no regular file, or a link of another",
    "  owner; 13 a cut-off of no date, an unknown long option or one with a",
    "  value; 33 another divider at work on the log; 101 disk full; 150 output",
    "  directory missing or write-protected; n another error. See sab_len(1).",
};

}  // namespace

void writeHelpList(Console& con) {
  for (const char* line : kHelpListHead) consoleWriteLine(con, line);
  for (const std::string& line : optionListLines(kOptions, kHelpListLayout)) {
    consoleWriteLine(con, line);
  }
  for (const char* line : kHelpListTail) consoleWriteLine(con, line);
}

void writeVersionLine(Console& con) {
  consoleWriteLine(con, std::string("sab_len ") + kDividerVersion);
}

void writeCompletionScript(Console& con, common::Shell shell) {
  // The script is handed over whole, so its line ends must already be in it, unlike the screens
  // written line by line.
  consoleWriteBytes(con, common::completionScript("sab_len", shell, kOptions));
}

void writeVersionScreen(Console& con) {
  consoleWriteLine(con);
  consoleWriteLine(con, std::string("SAB_LEN version ") + kDividerVersion);
  consoleWriteLine(con);
  consoleWriteLine(con);
  consoleWriteLine(con, "Special thanks for all free software programmer.");
  consoleWriteLine(con);
}

}  // namespace sab_len
