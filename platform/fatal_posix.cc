/*
 * Ends the process at once, without running atexit handlers or flushing streams.
 */
#include "platform/fatal.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

void runtimeError(int code) {
  std::string text = "Runtime error " + std::to_string(code) + "\r\n";
  ssize_t ignored = ::write(1, text.data(), text.size());
  (void)ignored;
  // The parent sees only the low byte: 256 would arrive as 0, success, so 1 replaces it.
  std::_Exit(code & 0xFF ? code : 1);
}
