// A directory of the user's alone, for what a program keeps between runs
// ($XDG_STATE_HOME/yrn/): made with 0700 where it is missing, and used only
// when nobody else could have put or changed anything in it.
#pragma once

#include <string>
#include <string_view>

#include "platform/directory.h"
#include "platform/status.h"

namespace common {

// Opens the directory at `path` (absolute), making it and each missing
// directory above it with the permission bits 0700. The directory itself
// must be a directory of the user's (not a symbolic link) that neither its
// group nor others may write to; anything else gives kNotRegularFile.
Status openPrivateDirectory(Directory& dir, const std::string& path);

// Replaces the file `name` in `dir` by `bytes` at once: they are written to
// a new file (0600) of a unique name beside it, sent to the disk, and the
// new file is renamed over `name`, which readers see old or new and whole.
// Nothing is left beside it.
Status replaceFileIn(const Directory& dir, const std::string& name, std::string_view bytes);

}  // namespace common
