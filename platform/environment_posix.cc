/*
 * Copies the value out of getenv's storage; unset and empty variables look alike.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace common {

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace common
