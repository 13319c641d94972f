// YRN.CFG: finding it from Settings.configPath and reading it into Settings.
#pragma once

#include <string>
#include <vector>

#include "monitor/config/settings.h"
#include "platform/console.h"
#include "feelog/text_file.h"

namespace yrn {

// Finds and reads the configuration once; on return settings.configPath
// names what was read. Prints the not-found message on the console when
// there is none, with a hint that names every place tried (and one when a
// file was there but unreadable), and a notice for lines whose store was
// full.
void readConfiguration(Settings& settings, common::Console& console);

// What a search for the configuration met: the first place whose file is
// there but could not be read (no regular file, no access), as a note, if
// any; every path tried, in order; and the path of the file opened.
struct ConfigSearch {
  std::string refused;
  std::vector<std::string> tried;
  std::string opened;
};

// Opens the configuration that configPath points to: YRN.CFG in the
// directory it names (also without a final separator), else configPath as
// the file itself, else YRN.CFG along PATH and then in the current
// directory, and last $XDG_CONFIG_HOME/yrn/YRN.CFG (~/.config/yrn/YRN.CFG
// when XDG_CONFIG_HOME is unset, empty or relative). On success configPath
// names the directory (as given) or the file opened; otherwise it keeps the
// path tried as a file, or stays empty.
bool openConfiguration(std::string& configPath, feelog::TextFile& file,
                       ConfigSearch& search);

}  // namespace yrn
