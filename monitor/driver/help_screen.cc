#include "monitor/driver/help_screen.h"

#include <string>

#include "common/display.h"
#include "monitor/config/settings.h"

namespace yrn {

using namespace common;

namespace {

// The lines after the title.
constexpr const char* kHelpLines[] = {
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
    " [path]が指定されなかった場合、環境変数 WTERM , MOBAR , ETERM , CCT , PATH を",
    " 探して最初に見付かったものを使用します。",
    "",
    " [対応料金file] --------------------------------------------------------------",
    "  WTERM.TEL    PARVOX.TEL    ET.REC     KT.TEL    KTX.LOG    MOBAR.TEL",
    "  ACCESS.LOG   MYLOG.DAT     POHONE.TXT",
};

}  // namespace

void printHelpScreen(Console& con) {
  consoleLineEnd(con);
  consoleWriteLine(con, "《  ﾊﾟｿｺﾝ通信自制 soft" " 『ＹＲＮ』 version " +
                            rightFit(kVersionText, 5) + "  》");
  for (const char* line : kHelpLines) consoleWriteLine(con, line);
}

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
  consoleWriteLine(con, std::string(57, ' ') + "VELKORAN");
}

}  // namespace yrn
