#include "platform/encoding_sjis_to_utf8.h"

#include <iconv.h>

#include <cerrno>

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
