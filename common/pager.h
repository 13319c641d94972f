// The console pager: with the key wait on, a "[more]" prompt after every
// page of lines. Every paged line of the fee monitor goes through it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console.h"

namespace common {

struct Pager {
  Console& console;
  bool keyWait = false;
  int16_t pageLength = 24;
  int16_t linesSincePause = 0;
};

// Counts one line; with the key wait on, prompts when the count reaches the
// page length less one, and restarts the count at 1.
void pagerStep(Pager& pager);

// Writes "[more]", waits for one key and erases the prompt.
void morePrompt(Pager& pager);

// Writes the text, a line end and one pager step.
void pagedLine(Pager& pager, std::string_view text = {});

}  // namespace common
