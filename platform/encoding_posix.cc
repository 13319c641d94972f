#include "platform/encoding.h"

#include <iconv.h>

#include <cerrno>

namespace common {

namespace {

// Bytes of the UTF-8 sequence that `lead` begins (1 for a byte that begins
// none).
size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// The bytes to pass over at a character that does not convert: the whole
// character, or of a broken sequence its lead and the continuation bytes
// that follow it, so that the next character is never swallowed.
size_t unconvertedLength(const char* at, size_t left) {
  const size_t want = sequenceLength(static_cast<unsigned char>(at[0]));
  size_t skip = 1;
  while (skip < want && skip < left &&
         (static_cast<unsigned char>(at[skip]) & 0xC0) == 0x80) {
    ++skip;
  }
  return skip;
}

}  // namespace

bool convertUtf8ToSjis(std::string_view utf8, std::string& out) {
  // One descriptor for the whole run; it is reset before every text.
  static iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    out.assign(utf8);
    return false;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // No UTF-8 character is shorter than its Shift-JIS form.
  out.assign(utf8.size() + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  bool whole = true;
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1)) {
      break;
    }
    if (errno == E2BIG) {
      const size_t used = out.size() - outLeft;
      out.resize(out.size() * 2);
      dst = out.data() + used;
      outLeft = out.size() - used;
      continue;
    }
    // A character without a Shift-JIS form, or a broken sequence.
    whole = false;
    const size_t skip = unconvertedLength(in, inLeft);
    if (outLeft == 0) {
      const size_t used = out.size();
      out.resize(out.size() + 16);
      dst = out.data() + used;
      outLeft = out.size() - used;
    }
    *dst++ = '?';
    --outLeft;
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(out.size() - outLeft);
  return whole;
}

std::string sjisToUtf8(std::string_view sjis) {
  // One descriptor for the whole run; it is reset before every text.
  static iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out;
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Without iconv only ASCII can be passed on safely.
    for (char c : sjis) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return out;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // A Shift-JIS byte never needs more than three bytes of UTF-8.
  out.assign(sjis.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(sjis.data());
  size_t inLeft = sjis.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1)) {
      break;
    }
    if (errno == E2BIG) break;  // cannot happen, see the size above
    // No character here (or a pair cut at the end): one byte becomes "?".
    *dst++ = '?';
    --outLeft;
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace common
