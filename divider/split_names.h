// Names of the split file and of the archive, from the log and the cut-off
// (yymmdd or yyyymmdd): they are named after the month and the year whose
// lines are split off, the month before the cut-off.
#pragma once

#include <string>
#include <string_view>

namespace sab_len {

// The log's name part, up to its first ".", cut or filled with blanks to 8
// columns, then "." and the month before the cut-off in three digits:
// C:\LOG\WTERM.TEL at 930301 gives "WTERM   .002". A cut-off without a month
// gives the month text 255.
std::string makeSplitName(std::string_view inputLog, std::string_view cutOff);

// The split file's name on the disk: the split name without its blanks.
std::string splitFileName(std::string_view splitName);

// True for the name on the disk of a split file of that log, of any month.
bool isSplitFileName(std::string_view name, std::string_view inputLog);

// SABLENyy.LZH for the year of the month before the cut-off: 930301 gives
// SABLEN93.LZH, 930101 SABLEN92.LZH, 000101 and 20000101 SABLEN99.LZH.
std::string makeArchiveName(std::string_view cutOff);

// The text with every blank (0x20) removed.
std::string removeBlanks(std::string_view text);

}  // namespace sab_len
