#include "divider/screens.h"

#include <string>

#include "divider/divider.h"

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
  consoleWriteLine(con, " 分割FILE名は [料金FILE.開始月]   ex.WTERM.TEL の２月を分割 -> WTERM.002");
  consoleWriteLine(con, " 圧縮FILE名は [SABLEN開始年.LZH]  ex.SABLEN93.LZH");
  consoleWriteLine(con);
  consoleWriteLine(con, " ∥LHA による 分割FILE の圧縮を行う場合、path の通ったﾃﾞｨﾚｸﾄﾘに LHA.EXE を∥");
  consoleWriteLine(con, " ∥置いておいて下さい。                                                   ∥");
  consoleWriteLine(con);
  consoleWriteLine(con, " 対応料金file: ACCESS.LOG  KT.TEL      WTERM.TEL  ET.REC  KTX.LOG");
  consoleWriteLine(con, "               MOBAR.TEL   PARVOX.TEL  MYLOG.DAT");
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
