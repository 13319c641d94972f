/*
 * Writes the divider's Japanese error reports on the console. Each function puts together the
 * lines of one report and hands them to report, which frames them with empty lines and the closing
 * version line. None of them ends the run or gives an exit code: that is left to the caller, as in
 * replaceLog, which returns the error number after its report.
 */
#include "divider/reports.h"

#include <string>

#include "common/display.h"
#include "divider/divider.h"
#include "platform/output_text.h"

namespace sab_len {

using namespace common;

namespace {

// A label and the path (or number) it names, as the line shows it.
std::string joined(std::string_view a, std::string_view b) {
  // The label is the program's own text and goes out as it is; what comes from outside passes
  // through displayPath.
  return std::string(a) + displayPath(b);
}

// A report: an empty line, its lines ("" for an empty one), and the closing
// lines that name the program and its version.
void report(Console& con, std::initializer_list<std::string_view> lines) {
  // The lines are views, some of them into strings that joined made for this call. Those live
  // until the call ends, so the lines are written at once and must not be kept.
  consoleWriteLine(con);
  for (std::string_view line : lines) consoleWriteLine(con, line);
  consoleWriteLine(con);
  consoleWriteLine(con, std::string(39, ' ') + "Parvox file divider SAB_LEN v." + kDividerVersion);
  consoleWriteLine(con);
}

}  // namespace

void reportNotFound(Console& con, std::string_view path) {
  report(con, {"入力された file が見つかりません。 fileの存在を確認して下さい。",
              "",
              joined("入力file : ", path)});
}

void reportNotRegular(Console& con, std::string_view path) {
  report(con, {"入力された file は料金fileではありません。 通常のfileを指定して下さい。",
              "(装置や FIFO などは分割できません)",
              "",
              joined("入力file : ", path)});
}

void reportBeingDivided(Console& con, std::string_view path) {
  report(con, {"入力された料金fileは、他の SAB_LEN が分割中です。",
              "分割が終わってから再度起動してください。",
              "",
              joined("入力file : ", path)});
}

// Shows the cut-off passed in next to the accepted forms: six or eight digits, month 01 to 12, day
// 01 to 31.
void reportBadCutOff(Console& con, std::string_view cutOff) {
  report(con, {"区切れ日の指定が正しくありません。",
              "区切れ日は -Pyymmdd か -Pyyyymmdd で、月は 01～12、日は 01～31 です。",
              "",
              joined("区切れ日 : ", cutOff)});
}

void reportReadError(Console& con, std::string_view path, int error) {
  report(con, {"ディスク読み込みの際にエラーが発生しました。",
              "",
              joined("入力file  : ", path),
              joined("Error番号 : ", decimalText(error))});
}

// Names no path: the text explains that the temporary file goes to TMP or to the output directory,
// and needs as much room as the log.
void reportTempSpace(Console& con) {
  report(con, {"ﾃﾝﾎﾟﾗﾘｰに使用する為の disk 空き容量が足りません。",
              "ﾃﾝﾎﾟﾗﾘｰ は 環境変数 TMP に指定されたﾃﾞｨﾚｸﾄﾘか、出力先のﾃﾞｨﾚｸﾄﾘを利用します。",
              "また、空き容量は処理をするfile容量と同じ容量を必要とします。",
              "",
              "容量を確保してから再度起動してください。"});
}

void reportWriteProtect(Console& con, std::string_view where) {
  report(con, {"出力先ディスクが書き込み禁止になっています。",
              "",
              joined("指定出力先 : ", where)});
}

void reportOutputSpace(Console& con, std::string_view where) {
  report(con, {"出力先ディレクトリの空き容量が足りません。",
              "",
              "必要な容量は、入力する料金データfileと同じ大きさの容量が必要です。",
              "他のfileを移送、圧縮、削除するなりして空き容量の確保をして下さい",
              "",
              joined("出力先ﾃﾞｨﾚﾄｸﾘ : ", where)});
}

// Tells the user that the output directory has to exist before the run.
void reportMissingDirectory(Console& con, std::string_view path) {
  report(con, {"指定された出力先が存在しません。　出力先ﾃﾞｨﾚｸﾄﾘは、予め存在していなければ",
              "なりません。",
              "",
              joined("指定出力先 : ", path)});
}

void reportWriteError(Console& con, std::string_view where, int error) {
  report(con, {"ディスク書き込みの際にエラーが発生しました。",
              "",
              joined("出力先ﾃﾞｨﾚﾄｸﾘ : ", where),
              joined("Error番号     : ", decimalText(error))});
}

// Shows both paths, since two different spellings can lead to the same file.
void reportOutputIsLog(Console& con, std::string_view log, std::string_view output) {
  report(con, {"出力するfileが入力された料金fileと同じになります。",
              "料金fileの名前か出力先ﾃﾞｨﾚｸﾄﾘを変えてから再度起動してください。",
              "",
              joined("入力file : ", log),
              joined("出力file : ", output)});
}

// Promises that the log is as it was and that the kept lines are in `kept`, so it may be called
// only while both hold. replaceLog calls it after its renames failed, with the temporary file
// still there.
void reportNotReplaced(Console& con, std::string_view log, std::string_view kept, int error) {
  report(con, {"料金fileを書き換えることが出来ませんでした。",
              "料金fileは元のまま残っています。残すdataは次のfileにあります。",
              "",
              joined("入力file  : ", log),
              joined("残したfile : ", kept),
              joined("Error番号 : ", decimalText(error))});
}

}  // namespace sab_len
