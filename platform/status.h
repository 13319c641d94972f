// The outcome of a call to the system: 0 when it went well, else the DOS
// error number that the messages show (2 no such file, 3 no such directory,
// 5 access refused, 8 out of memory, 100 read fault, 101 disk full, 150
// write-protected), or the system's own number for anything else.
#pragma once

namespace common {

// Numbers of this system's own: a file that is no regular file (a device, a
// FIFO, a symbolic link where none may be, a file of another user where only
// the user's own will do), and a file whose lock another process holds.
inline constexpr int kNotRegularFile = 12;  // DOS: invalid access
inline constexpr int kLocked = 33;          // DOS: lock violation

struct [[nodiscard]] Status {
  int error = 0;
  bool ok() const { return error == 0; }
  explicit operator bool() const { return ok(); }
};

inline constexpr Status kOk{};

// The DOS error number of a failed call of this thread, from errno; 5 when
// the system gave none. Read right after the failure.
Status lastError();

}  // namespace common
