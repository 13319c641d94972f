#include "platform/console.h"

#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>

#include "platform/encoding.h"
#include "platform/environment.h"
#include "platform/fatal.h"

namespace {

// Error number of a failed console write, as the DOS runtime reported it.
constexpr int kWriteFault = 101;

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      runtimeError(kWriteFault);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// Terminal settings to restore when a key read is interrupted.
struct termios savedTerminal;
volatile sig_atomic_t terminalRaw = 0;

void restoreTerminal() {
  if (terminalRaw) {
    tcsetattr(0, TCSANOW, &savedTerminal);
    terminalRaw = 0;
  }
}

void onInterrupt(int sig) {
  restoreTerminal();
  signal(sig, SIG_DFL);
  raise(sig);
}

int readOneByte() {
  unsigned char byte;
  for (;;) {
    ssize_t n = ::read(0, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
    return -1;
  }
}

}  // namespace

ConsoleEncoding encodingFromSetting(std::string_view value,
                                    ConsoleEncoding fallback) {
  for (const char* name : {"sjis", "shift_jis", "cp932"}) {
    if (sameIgnoringCase(value, name)) return ConsoleEncoding::ShiftJis;
  }
  for (const char* name : {"utf-8", "utf8"}) {
    if (sameIgnoringCase(value, name)) return ConsoleEncoding::Utf8;
  }
  return fallback;
}

Console openConsole() {
  Console con;
  ConsoleEncoding byTerminal = ConsoleEncoding::ShiftJis;
  if (isatty(1)) {
    std::setlocale(LC_CTYPE, "");
    if (sameIgnoringCase(nl_langinfo(CODESET), "UTF-8")) {
      byTerminal = ConsoleEncoding::Utf8;
    }
  }
  con.encoding =
      encodingFromSetting(environmentValue("YRN_ENCODING"), byTerminal);
  return con;
}

Console captureConsole(std::string* out, const std::string* keys) {
  Console con;
  con.capture = out;
  con.keys = keys;
  if (!keys) {
    static const std::string none;
    con.keys = &none;
  }
  return con;
}

void consoleWrite(Console& con, std::string_view text) {
  if (con.capture) {
    con.capture->append(text);
    return;
  }
  con.pending.append(text);
}

void consoleLineEnd(Console& con) {
  consoleWrite(con, "\r\n");
  consoleFlush(con);
}

void consoleWriteLine(Console& con, std::string_view text) {
  consoleWrite(con, text);
  consoleLineEnd(con);
}

void consoleFlush(Console& con) {
  if (con.capture || con.pending.empty()) return;
  if (con.encoding == ConsoleEncoding::Utf8) {
    writeAll(1, sjisToUtf8(con.pending));
  } else {
    writeAll(1, con.pending);
  }
  con.pending.clear();
}

void consoleWriteBytes(Console& con, std::string_view bytes) {
  if (con.capture) {
    con.capture->append(bytes);
    return;
  }
  consoleFlush(con);
  writeAll(1, bytes);
}

int consoleReadKey(Console& con) {
  if (con.keys) {
    if (con.keyPos >= con.keys->size()) return -1;
    return static_cast<unsigned char>((*con.keys)[con.keyPos++]);
  }
  consoleFlush(con);
  if (!isatty(0)) return readOneByte();

  if (tcgetattr(0, &savedTerminal) != 0) return readOneByte();
  struct termios raw = savedTerminal;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  struct sigaction action {}, oldInt{}, oldTerm{};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &oldInt);
  sigaction(SIGTERM, &action, &oldTerm);
  terminalRaw = 1;
  tcsetattr(0, TCSANOW, &raw);
  int key = readOneByte();
  restoreTerminal();
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGTERM, &oldTerm, nullptr);
  return key;
}

int16_t consolePageLength() {
  struct winsize size {};
  if (isatty(1) && ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) {
    return static_cast<int16_t>(size.ws_row);
  }
  return 24;
}
