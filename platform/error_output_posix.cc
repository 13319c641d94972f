#include "platform/error_output.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace common {

void writeErrorLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = write(2, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Nobody is left to tell of a standard error that cannot be written.
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace common
