#include "platform/encoding.h"

#include <iconv.h>
#include <locale.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cwchar>

namespace common {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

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
         isContinuation(static_cast<unsigned char>(at[skip]))) {
    ++skip;
  }
  return skip;
}

// What stands in the UTF-8 text for a byte that is no Shift-JIS character.
enum class Undecodable { kQuestionMark, kHexEscape };

std::string undecodableText(unsigned char byte, Undecodable as) {
  if (as == Undecodable::kQuestionMark) return "?";
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

// Appends the Shift-JIS text in UTF-8 to `out`.
void appendSjisAsUtf8(std::string_view sjis, Undecodable as, std::string& out) {
  // One descriptor for the whole run; it is reset before every text.
  static iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Without iconv only ASCII can be passed on safely.
    for (char c : sjis) {
      const auto byte = static_cast<unsigned char>(c);
      out += byte < 0x80 ? std::string(1, c) : undecodableText(byte, as);
    }
    return;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  size_t used = out.size();
  // A Shift-JIS byte never needs more than three bytes of UTF-8.
  out.resize(used + sjis.size() * 3 + 4);
  char* in = const_cast<char*>(sjis.data());
  size_t inLeft = sjis.size();
  while (inLeft > 0) {
    char* dst = out.data() + used;
    size_t outLeft = out.size() - used;
    const size_t done = iconv(cd, &in, &inLeft, &dst, &outLeft);
    used = out.size() - outLeft;
    if (done != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2 + 16);
      continue;
    }
    // No character here (or a pair cut at the end): one byte stands for
    // itself.
    const std::string mark = undecodableText(static_cast<unsigned char>(*in), as);
    if (out.size() - used < mark.size() + inLeft * 3) {
      out.resize(used + mark.size() + inLeft * 3 + 4);
    }
    out.replace(used, mark.size(), mark);
    used += mark.size();
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(used);
}

constexpr bool isSjisLead(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

constexpr bool isSjisTrail(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The code point of the UTF-8 character that the text begins with, or -1.
int32_t firstCodePoint(std::string_view utf8) {
  const size_t length = utf8CharLength(utf8, 0);
  if (length == 0) return -1;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  if (length == 1) return byte(0);
  int32_t cp = byte(0) & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (byte(i) & 0x3F);
  return cp;
}

// A UTF-8 locale of the system for wcwidth(), whatever the program's own
// locale is; none when the system has none.
locale_t utf8Locale() {
  static locale_t locale = [] {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      if (locale_t l = newlocale(LC_CTYPE_MASK, name, locale_t{}); l != locale_t{}) {
        return l;
      }
    }
    return locale_t{};
  }();
  return locale;
}

bool askDrawnNarrow(unsigned char lead, unsigned char trail) {
  const locale_t locale = utf8Locale();
  if (locale == locale_t{}) return false;
  const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
  std::string utf8;
  appendSjisAsUtf8(std::string_view(pair, 2), Undecodable::kQuestionMark, utf8);
  const int32_t cp = firstCodePoint(utf8);
  // A pair that is no character came out as "?" and its second byte.
  if (cp < 0x80) return false;
  const locale_t previous = uselocale(locale);
  const int columns = wcwidth(static_cast<wchar_t>(cp));
  uselocale(previous);
  return columns == 1;
}

// Whether a UTF-8 terminal draws the double-byte character in one column;
// asked once per character of a run.
bool drawnNarrow(unsigned char lead, unsigned char trail) {
  static uint8_t known[0x80 * 0x100];  // 0 not asked yet, 1 narrow, 2 not
  uint8_t& k = known[(lead - 0x80) * 0x100 + trail];
  if (k == 0) k = askDrawnNarrow(lead, trail) ? 1 : 2;
  return k == 1;
}

}  // namespace

size_t utf8CharLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) {
    return static_cast<unsigned char>(text[at + i]);
  };
  const size_t left = text.size() - at;
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  if (left < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(i))) return 0;
  }
  return length;
}

bool isMultiByteUtf8(std::string_view text) {
  bool multiByte = false;
  for (size_t at = 0; at < text.size();) {
    const size_t length = utf8CharLength(text, at);
    if (length == 0) return false;
    multiByte = multiByte || length > 1;
    at += length;
  }
  return multiByte;
}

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
  std::string out;
  appendSjisAsUtf8(sjis, Undecodable::kQuestionMark, out);
  return out;
}

std::string sjisToUtf8Padded(std::string_view sjis) {
  std::string out;
  size_t runStart = 0;
  size_t at = 0;
  while (at < sjis.size()) {
    const auto lead = static_cast<unsigned char>(sjis[at]);
    if (!isSjisLead(lead) || at + 1 >= sjis.size() ||
        !isSjisTrail(static_cast<unsigned char>(sjis[at + 1]))) {
      ++at;
      continue;
    }
    if (drawnNarrow(lead, static_cast<unsigned char>(sjis[at + 1]))) {
      appendSjisAsUtf8(sjis.substr(runStart, at + 2 - runStart),
                       Undecodable::kQuestionMark, out);
      out += ' ';
      runStart = at + 2;
    }
    at += 2;
  }
  appendSjisAsUtf8(sjis.substr(runStart), Undecodable::kQuestionMark, out);
  return out;
}

std::string nameToUtf8(std::string_view name) {
  if (isMultiByteUtf8(name)) return std::string(name);
  std::string out;
  appendSjisAsUtf8(name, Undecodable::kHexEscape, out);
  return out;
}

}  // namespace common
