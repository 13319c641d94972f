/*
 * Turns a list of fields into the bytes of a note and back, and puts such notes on the disk. Kind
 * "k" with fields "a" and "b" becomes k, a, b and end, each followed by a 0 byte. Nothing is
 * escaped, so a field must not hold a 0 byte itself.
 */
#include "divider/note_file.h"

#include "common/path.h"
#include "platform/files.h"
#include "platform/own_files.h"

namespace sab_len {

using namespace common;

namespace {
constexpr std::string_view kLast = "end";
}  // namespace

std::string noteText(std::string_view kind, const std::vector<std::string>& fields) {
  std::string text(kind);
  text += '\0';
  for (const std::string& field : fields) {
    text += field;
    text += '\0';
  }
  text += kLast;
  text += '\0';
  return text;
}

bool noteFields(std::string_view text, std::string_view kind, size_t count,
                std::vector<std::string_view>& fields) {
  // The fields are views into `text`, which must outlive them.
  fields.clear();
  while (!text.empty()) {
    size_t end = text.find('\0');
    if (end == std::string_view::npos) return false;  // cut short
    fields.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  // The kind and the end mark come on top of the caller's count: two fields make four pieces.
  if (fields.size() != count + 2 || fields.front() != kind || fields.back() != kLast) {
    return false;
  }
  fields.pop_back();
  fields.erase(fields.begin());
  return true;
}

bool noteNumber(std::string_view field, int64_t& value) {
  bool negative = !field.empty() && field[0] == '-';
  if (negative) field.remove_prefix(1);
  // Nineteen digits at most, so n cannot overflow its 64 unsigned bits. An empty field or a lone
  // "-" is no number.
  if (field.empty() || field.size() > 19) return false;
  uint64_t n = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  value = negative ? -static_cast<int64_t>(n) : static_cast<int64_t>(n);
  return true;
}

Status writeNoteFile(const std::string& path, std::string_view text, const FileIdentity& log) {
  TextWriter file;
  Status status = createOwnFile(file, path, log.mode);
  // Nothing was created by this call, so the removal below must not run.
  if (!status) return status;
  status = giveOwnerAndMode(file, log);
  if (status) status = writeText(file, text);
  // Closed after a failed write too; the first error is the one given back.
  const Status closed = closeTextFile(file);  // flushed to the disk
  if (status) status = closed;
  if (status) status = syncDirectory(directoryOf(path));
  if (!status) (void)removeFile(path);
  return status;
}

Status readNoteFile(const std::string& path, uint32_t owner, std::string& text) {
  return readSmallOwnFile(path, owner, kMostNoteBytes, text);
}

}  // namespace sab_len
