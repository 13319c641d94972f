// The console pager: with the key wait on, a "[more]" prompt after every
// page of lines. Every paged line of the fee monitor goes through it. On a
// terminal a line counts as the rows it takes at the terminal's width, so a
// line that wraps does not push the page's first rows out of sight.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/console.h"

namespace common {

struct Pager {
  Console& console;
  bool keyWait = false;
  int16_t pageLength = 24;
  int16_t linesSincePause = 0;  // rows, on a terminal
  int16_t columns = 0;  // of the terminal; 0 when it is none: a line is a row
};

// Counts the line just ended (its rows on a terminal); with the key wait on,
// prompts when the count reaches the page length less one, and restarts the
// count at 1.
void pagerStep(Pager& pager);

// The rows the line just ended takes: its widest column over the terminal's
// width, at least 1; 1 when the output is no terminal.
int16_t rowsOfLastLine(const Pager& pager);

// Writes "[more]", waits for one key and erases the prompt. The key q (or
// Q) ends the paging: the rest of the output follows without a prompt.
void morePrompt(Pager& pager);

// Writes the text, a line end and one pager step.
void pagedLine(Pager& pager, std::string_view text = {});
// The same for a line made of pieces, written one after the other.
void pagedLineOf(Pager& pager, std::initializer_list<std::string_view> pieces);

}  // namespace common
