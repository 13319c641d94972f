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
  return std::string(a) + displayPath(b);
}

void open(Console& con) { consoleWriteLine(con); }

void close(Console& con) {
  consoleWriteLine(con);
  consoleWriteLine(con, std::string(39, ' ') + "Parvox file divider SAB_LEN v." + kDividerVersion);
  consoleWriteLine(con);
}

}  // namespace

void reportNotFound(Console& con, std::string_view path) {
  open(con);
  consoleWriteLine(con, "入力された file が見つかりません。 fileの存在を確認して下さい。");
  consoleWriteLine(con);
  consoleWriteLine(con, joined("入力file : ", path));
  close(con);
}

void reportReadError(Console& con, std::string_view path, int error) {
  open(con);
  consoleWriteLine(con, "ディスク読み込みの際にエラーが発生しました。");
  consoleWriteLine(con);
  consoleWriteLine(con, joined("入力file  : ", path));
  consoleWriteLine(con, joined("Error番号 : ", decimalText(error)));
  close(con);
}

void reportTempSpace(Console& con) {
  open(con);
  consoleWriteLine(con, "ﾃﾝﾎﾟﾗﾘｰに使用する為の disk 空き容量が足りません。");
  consoleWriteLine(con, "ﾃﾝﾎﾟﾗﾘｰ は 環境変数 TMP に指定されたﾃﾞｨﾚｸﾄﾘか、出力先のﾃﾞｨﾚｸﾄﾘを利用します。");
  consoleWriteLine(con, "また、空き容量は処理をするfile容量と同じ容量を必要とします。");
  consoleWriteLine(con);
  consoleWriteLine(con, "容量を確保してから再度起動してください。");
  close(con);
}

void reportWriteProtect(Console& con, std::string_view where) {
  open(con);
  consoleWriteLine(con, "出力先ディスクが書き込み禁止になっています。");
  consoleWriteLine(con);
  consoleWriteLine(con, joined("指定出力先 : ", where));
  close(con);
}

void reportOutputSpace(Console& con, std::string_view where) {
  open(con);
  consoleWriteLine(con, "出力先ディレクトリの空き容量が足りません。");
  consoleWriteLine(con);
  consoleWriteLine(con, "必要な容量は、入力する料金データfileと同じ大きさの容量が必要です。");
  consoleWriteLine(con, "他のfileを移送、圧縮、削除するなりして空き容量の確保をして下さい");
  consoleWriteLine(con);
  consoleWriteLine(con, joined("出力先ﾃﾞｨﾚﾄｸﾘ : ", where));
  close(con);
}

void reportMissingDirectory(Console& con, std::string_view path) {
  open(con);
  consoleWriteLine(con, "指定された出力先が存在しません。　出力先ﾃﾞｨﾚｸﾄﾘは、予め存在していなければ");
  consoleWriteLine(con, "なりません。");
  consoleWriteLine(con);
  consoleWriteLine(con, joined("指定出力先 : ", path));
  close(con);
}

void reportWriteError(Console& con, std::string_view where, int error) {
  open(con);
  consoleWriteLine(con, "ディスク書き込みの際にエラーが発生しました。");
  consoleWriteLine(con);
  consoleWriteLine(con, joined("出力先ﾃﾞｨﾚﾄｸﾘ : ", where));
  consoleWriteLine(con, joined("Error番号     : ", decimalText(error)));
  close(con);
}

void reportOutputIsLog(Console& con, std::string_view log, std::string_view output) {
  open(con);
  consoleWriteLine(con, "出力するfileが入力された料金fileと同じになります。");
  consoleWriteLine(con, "料金fileの名前か出力先ﾃﾞｨﾚｸﾄﾘを変えてから再度起動してください。");
  consoleWriteLine(con);
  consoleWriteLine(con, joined("入力file : ", log));
  consoleWriteLine(con, joined("出力file : ", output));
  close(con);
}

void reportNotReplaced(Console& con, std::string_view log, std::string_view kept, int error) {
  open(con);
  consoleWriteLine(con, "料金fileを書き換えることが出来ませんでした。");
  consoleWriteLine(con, "料金fileは元のまま残っています。残すdataは次のfileにあります。");
  consoleWriteLine(con);
  consoleWriteLine(con, joined("入力file  : ", log));
  consoleWriteLine(con, joined("残したfile : ", kept));
  consoleWriteLine(con, joined("Error番号 : ", decimalText(error)));
  close(con);
}

}  // namespace sab_len
