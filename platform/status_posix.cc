/*
 * Folds errno into the DOS numbers; values without a case pass unchanged.
 */
#include "platform/status.h"

#include <cerrno>

namespace common {

Status lastError() {
  switch (errno) {
    case 0: return {5};
    case ENOENT: return {2};
    case ENOTDIR: return {3};
    case EACCES:
    case EPERM: return {5};
    case ENOMEM: return {8};
    // A quota or file size limit counts as a full disk.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return {101};
    case EROFS: return {150};
    default: return {errno};
  }
}

}  // namespace common
