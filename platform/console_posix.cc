#include "platform/console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iterator>

#include "platform/environment.h"

namespace common {

namespace {

// Error number of a failed console write, as the DOS runtime reported it.
constexpr int kWriteFault = 101;

// The block a pipe or a file gets in one write.
constexpr size_t kBlockBytes = 8192;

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

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void send(Console& con, std::string_view bytes) {
  if (con.error == 0 && !writeAll(1, bytes)) con.error = kWriteFault;
}

// Terminal settings around a key read: those to restore, and those of the
// read itself, to take up again when the program is continued after Ctrl-Z.
struct termios savedTerminal;
struct termios keyTerminal;
volatile sig_atomic_t terminalRaw = 0;

// The signals that end the program from the keyboard or the system while it
// waits for the key: Ctrl-C, Ctrl-\, kill, a closed terminal.
constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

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

// Ctrl-Z: the shell gets the terminal back as it was; when the program is
// continued, the read goes on without echo.
void onStop(int sig) {
  const int savedErrno = errno;
  const bool wasRaw = terminalRaw;
  restoreTerminal();
  struct sigaction stop {}, mine {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(sig, &stop, &mine);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  raise(sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);  // stopped here until continued
  sigprocmask(SIG_BLOCK, &only, nullptr);
  sigaction(sig, &mine, nullptr);
  if (wasRaw) {
    tcsetattr(0, TCSANOW, &keyTerminal);
    terminalRaw = 1;
  }
  errno = savedErrno;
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

// A cursor or function key sends ESC and the rest of its sequence at once
// (ESC [ A, ESC O P, ESC [ 1 5 ~; Alt and a key: ESC x). The rest belongs
// to the one key: left unread it would answer the next prompts or reach
// the shell. What arrives within a tenth of a second is part of it.
void skipRestOfKey() {
  struct termios timed = keyTerminal;
  timed.c_cc[VMIN] = 0;
  timed.c_cc[VTIME] = 1;
  tcsetattr(0, TCSANOW, &timed);
  int byte = readOneByte();
  if (byte == '[' || byte == 'O') {
    // Parameter bytes up to the final byte of the sequence (0x40 to 0x7E).
    for (int i = 0; i < 16; ++i) {
      byte = readOneByte();
      if (byte < 0 || (byte >= 0x40 && byte <= 0x7E)) break;
    }
  }
  tcsetattr(0, TCSANOW, &keyTerminal);
}

// UTF-8 output is text of today's systems: its lines end with LF alone.
std::string lineEndsOf(std::string text, ConsoleEncoding encoding) {
  if (encoding != ConsoleEncoding::Utf8) return text;
  size_t to = 0;
  for (size_t from = 0; from < text.size(); ++from) {
    if (text[from] == '\r' && from + 1 < text.size() && text[from + 1] == '\n') continue;
    text[to++] = text[from];
  }
  text.resize(to);
  return text;
}

// The columns of the text on the line being written; a line end makes the
// line's widest column that of the last line ended.
void trackColumns(Console& con, std::string_view text) {
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    const size_t widest =
        advanceColumns(text.substr(start, end - start), con.column);
    con.lineWidth = std::max(con.lineWidth, widest);
    if (end == std::string_view::npos) break;
    con.lastLineWidth = con.lineWidth;
    con.lineWidth = 0;
    con.column = 0;
    start = end + 1;
  }
}

// Room for n more bytes at the end of the output not yet written.
char* pendingRoom(Console& con, size_t n) {
  if (con.pendingBytes + n > con.pending.size()) {
    const size_t doubled = 2 * std::max(con.pending.size(), kBlockBytes);
    con.pending.resize(std::max(con.pendingBytes + n, doubled));
  }
  return con.pending.data() + con.pendingBytes;
}

// The pieces at the end of the output not yet written, one after the other.
void appendPending(Console& con, std::initializer_list<std::string_view> pieces) {
  for (std::string_view piece : pieces) {
    char* at = pendingRoom(con, piece.size());
    if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
    con.pendingBytes += piece.size();
  }
}

// The piece of text between two line ends in the output's encoding.
std::string outputPiece(const Console& con, std::string_view piece) {
  return lineEndsOf(outputText(piece, con.encoding, con.padAmbiguous), con.encoding);
}

}  // namespace

std::optional<ConsoleEncoding> encodingNamed(std::string_view value) {
  for (const char* name : {"sjis", "shift_jis", "cp932"}) {
    if (sameIgnoringCase(value, name)) return ConsoleEncoding::ShiftJis;
  }
  for (const char* name : {"utf-8", "utf8"}) {
    if (sameIgnoringCase(value, name)) return ConsoleEncoding::Utf8;
  }
  return std::nullopt;
}

ConsoleEncoding encodingFromSetting(std::string_view value,
                                    ConsoleEncoding fallback) {
  return encodingNamed(value).value_or(fallback);
}

std::string localeOfCharacters() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    std::string value = environmentValue(name);
    if (!value.empty()) return value;
  }
  return {};
}

bool localeNamesUtf8(std::string_view locale) {
  // language_TERRITORY.codeset@modifier; a name of a character set alone
  // (LC_CTYPE=UTF-8, as some systems set it) is its own codeset.
  const size_t dot = locale.find('.');
  std::string_view codeset = dot == std::string_view::npos ? locale : locale.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  std::string plain;
  for (char c : codeset) {
    if (c == '-' || c == '_') continue;
    plain += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return plain == "utf8";
}

Console openConsole(std::string_view program) {
  Console con;
  con.program = program;
  con.hintsToStandardError = true;
  const bool terminal = isatty(1) != 0;
  const ConsoleEncoding byTerminal = terminal && localeNamesUtf8(localeOfCharacters())
                                         ? ConsoleEncoding::Utf8
                                         : ConsoleEncoding::ShiftJis;
  const std::string setting = environmentValue("YRN_ENCODING");
  con.encoding = encodingFromSetting(setting, byTerminal);
  con.bell = terminal || con.encoding == ConsoleEncoding::ShiftJis;
  // The pager counts rows only on a terminal; a terminal shows each line
  // as it ends.
  con.countColumns = terminal;
  con.flushEachLine = terminal;
  const std::string wide = environmentValue("YRN_AMBIGUOUS_WIDE");
  con.padAmbiguous = wide.empty() || wide == "0";
  if (!setting.empty() && !encodingNamed(setting)) {
    consoleHint(con, "YRN_ENCODING=" + setting +
                         " names no encoding (sjis, shift_jis, cp932, utf-8, "
                         "utf8); it is ignored");
  }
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
  if (con.bell && !con.countColumns && con.capture == nullptr) {
    appendPending(con, {text});  // a pipe or a file: the bytes as they are
    return;
  }
  std::string silent;
  if (!con.bell && text.find('\a') != std::string_view::npos) {
    silent.assign(text);
    std::erase(silent, '\a');
    text = silent;
  }
  if (con.countColumns) trackColumns(con, text);
  if (con.capture) {
    con.capture->append(text);
    return;
  }
  appendPending(con, {text});
}

void consoleWritePieces(Console& con, std::initializer_list<std::string_view> pieces) {
  if (con.bell && !con.countColumns && con.capture == nullptr) {
    appendPending(con, pieces);
    return;
  }
  for (std::string_view piece : pieces) consoleWrite(con, piece);
}

void consoleLineEnd(Console& con) {
  if (con.capture || con.countColumns) {
    consoleWrite(con, "\r\n");
    if (con.capture) return;
  } else {
    char* end = pendingRoom(con, 2);
    end[0] = '\r';
    end[1] = '\n';
    con.pendingBytes += 2;
  }
  if (con.flushEachLine || con.pendingBytes >= kBlockBytes) {
    consoleFlush(con);
    return;
  }
  con.lineEnds.push_back(con.pendingBytes);
}

void consoleWriteLine(Console& con, std::string_view text) {
  consoleWrite(con, text);
  consoleLineEnd(con);
}

void consoleWriteLines(Console& con, std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    if (end == std::string_view::npos) {
      consoleWrite(con, text);
      return;
    }
    consoleWriteLine(con, text.substr(0, end));
    text.remove_prefix(end + 2);
  }
}

void consoleFlush(Console& con) {
  if (con.capture || con.pendingBytes == 0) return;
  std::string_view out(con.pending.data(), con.pendingBytes);
  // Shift-JIS without a marked name goes out as it stands; anything else
  // is converted piece by piece, each as it would have gone out alone.
  std::string converted;
  if (!outputIsAsWritten(out, con.encoding)) {
    size_t from = 0;
    for (size_t end : con.lineEnds) {
      converted += outputPiece(con, out.substr(from, end - from));
      from = end;
    }
    converted += outputPiece(con, out.substr(from));
    out = converted;
  }
  send(con, out);
  con.pendingBytes = 0;
  con.lineEnds.clear();
}

void consoleHint(Console& con, std::string_view text) {
  std::string line = con.program.empty() ? std::string() : con.program + ": ";
  line += text;
  if (!con.hintsToStandardError) {
    con.hints += line + "\n";
    return;
  }
  // On one terminal the hint follows the lines it explains.
  consoleFlush(con);
  writeAll(2, outputText(line, con.encoding, false) + "\n");
}

void consoleWriteBytes(Console& con, std::string_view bytes) {
  if (con.capture) {
    con.capture->append(bytes);
    return;
  }
  consoleFlush(con);
  send(con, bytes);
}

int reportRuntimeError(Console& con, int error) {
  consoleFlush(con);
  const std::string text =
      lineEndsOf("Runtime error " + std::to_string(error) + "\r\n", con.encoding);
  if (con.capture) {
    con.capture->append(text);
  } else {
    writeAll(1, text);
  }
  return runtimeErrorExitCode(error);
}

int consoleReadKey(Console& con) {
  if (con.keys) {
    if (con.keyPos >= con.keys->size()) return -1;
    return static_cast<unsigned char>((*con.keys)[con.keyPos++]);
  }
  consoleFlush(con);
  if (!isatty(0)) return readOneByte();

  if (tcgetattr(0, &savedTerminal) != 0) return readOneByte();
  keyTerminal = savedTerminal;
  keyTerminal.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  keyTerminal.c_cc[VMIN] = 1;
  keyTerminal.c_cc[VTIME] = 0;
  // Handlers for the read alone; a signal the program was started to ignore
  // stays ignored.
  struct sigaction ending {}, stopping {}, old[std::size(kEndingSignals)], oldStop;
  ending.sa_handler = onInterrupt;
  sigemptyset(&ending.sa_mask);
  stopping.sa_handler = onStop;
  sigemptyset(&stopping.sa_mask);
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], nullptr, &old[i]);
    if (old[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &ending, nullptr);
  }
  sigaction(SIGTSTP, nullptr, &oldStop);
  if (oldStop.sa_handler != SIG_IGN) sigaction(SIGTSTP, &stopping, nullptr);
  terminalRaw = 1;
  tcsetattr(0, TCSANOW, &keyTerminal);
  int key = readOneByte();
  if (key == 0x1B) skipRestOfKey();
  restoreTerminal();
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &old[i], nullptr);
  }
  sigaction(SIGTSTP, &oldStop, nullptr);
  return key;
}

namespace {

// The watch's state: the signals that end it, the pipe their handler wakes
// the wait with, the handlers to give back, and whether standard input
// still has keys to give.
constexpr int kWatchEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
volatile sig_atomic_t watchEnding = 0;
int wakeFds[2] = {-1, -1};
struct sigaction watchOld[std::size(kWatchEndingSignals)], watchOldStop;
bool watchInputEnded = false;
bool watching = false;

void onWatchEnding(int) {
  const int savedErrno = errno;
  watchEnding = 1;
  if (wakeFds[1] >= 0) {
    const char byte = 1;
    ssize_t ignored = ::write(wakeFds[1], &byte, 1);
    (void)ignored;
  }
  errno = savedErrno;
}

int64_t monotonicMilliseconds() {
  struct timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

void startWatchKeys() {
  if (watching) return;
  watching = true;
  watchEnding = 0;
  watchInputEnded = false;
  if (pipe(wakeFds) == 0) {
    for (int fd : wakeFds) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  } else {
    wakeFds[0] = wakeFds[1] = -1;
  }
  struct sigaction ending {}, stopping {};
  ending.sa_handler = onWatchEnding;
  sigemptyset(&ending.sa_mask);
  stopping.sa_handler = onStop;
  sigemptyset(&stopping.sa_mask);
  for (size_t i = 0; i < std::size(kWatchEndingSignals); ++i) {
    sigaction(kWatchEndingSignals[i], nullptr, &watchOld[i]);
    // A signal the program was started to ignore stays ignored.
    if (watchOld[i].sa_handler != SIG_IGN) sigaction(kWatchEndingSignals[i], &ending, nullptr);
  }
  sigaction(SIGTSTP, nullptr, &watchOldStop);
  if (isatty(0) && tcgetattr(0, &savedTerminal) == 0) {
    keyTerminal = savedTerminal;
    keyTerminal.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    keyTerminal.c_cc[VMIN] = 1;
    keyTerminal.c_cc[VTIME] = 0;
    if (watchOldStop.sa_handler != SIG_IGN) sigaction(SIGTSTP, &stopping, nullptr);
    terminalRaw = 1;
    tcsetattr(0, TCSANOW, &keyTerminal);
  }
}

int waitForWatchKey(Console& con, int milliseconds) {
  if (con.keys) {
    if (con.keyPos >= con.keys->size()) return -1;
    return static_cast<unsigned char>((*con.keys)[con.keyPos++]);
  }
  consoleFlush(con);
  const int64_t deadline = monotonicMilliseconds() + milliseconds;
  while (!watchEnding) {
    const int64_t left = deadline - monotonicMilliseconds();
    if (left <= 0) return -1;
    struct pollfd waits[2] = {{wakeFds[0], POLLIN, 0}, {0, POLLIN, 0}};
    const nfds_t count = watchInputEnded ? 1 : 2;
    if (::poll(waits, count, static_cast<int>(left)) < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (count == 2 && waits[1].revents != 0) {
      unsigned char byte;
      const ssize_t n = ::read(0, &byte, 1);
      if (n == 1) {
        if (byte == 0x1B && terminalRaw) skipRestOfKey();
        return byte;
      }
      if (n == 0 || (errno != EINTR && errno != EAGAIN)) watchInputEnded = true;
    }
  }
  return -1;
}

bool watchEnded() { return watchEnding != 0; }

void endWatchKeys() {
  if (!watching) return;
  watching = false;
  restoreTerminal();
  for (size_t i = 0; i < std::size(kWatchEndingSignals); ++i) {
    sigaction(kWatchEndingSignals[i], &watchOld[i], nullptr);
  }
  sigaction(SIGTSTP, &watchOldStop, nullptr);
  for (int& fd : wakeFds) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

bool consoleIsTerminal() { return isatty(1) != 0; }

int16_t consoleColumns() {
  struct winsize size {};
  if (isatty(1) && ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    return static_cast<int16_t>(size.ws_col);
  }
  return 0;
}

int16_t consolePageLength() {
  struct winsize size {};
  if (isatty(1) && ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) {
    return static_cast<int16_t>(size.ws_row);
  }
  return 24;
}

}  // namespace common
