// State of the offer to split fee logs that hold old months. The pass tests
// its flags before it makes the offer for a line.
#pragma once

#include <string>

namespace yrn {

struct SplitState {
  bool splitAllowed = true;  // cleared when a divider run fails
  bool askAgain = true;      // cleared when the user answers No
  bool splitNoticeShown = false;
  bool reportWritten = false;
  std::string commandText;  // the divider command last built
};

}  // namespace yrn
