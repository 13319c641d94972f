// The console pager: with the key wait on, a "[more]" prompt after every
// page of counted lines.
#pragma once

#include <string_view>

#include "monitor/driver/monitor.h"

namespace yrn {
using namespace common;

// Counts one line; with the key wait on, prompts when the count reaches
// the page length less one, and restarts the count at 1.
void pagerStep(Monitor& m);

// Writes "[more]", waits for one key and erases the prompt.
void morePrompt(Monitor& m);

// Writes the text, a line end and one pager step.
void pagedLine(Monitor& m, std::string_view text = {});

}  // namespace yrn
