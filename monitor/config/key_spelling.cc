#include "monitor/config/key_spelling.h"

#include <algorithm>
#include <vector>

#include "common/text.h"

namespace yrn {

using common::hasCharAfter;
using common::startsDoubleByte;

namespace {

struct HalfWidth {
  const char* full;
  const char* half;
};

// The full-width katakana and signs with their half-width forms; a voiced
// kana becomes its plain kana and the voicing mark.
constexpr HalfWidth kHalfWidth[] = {
    {"ァ", "ｧ"}, {"ア", "ｱ"}, {"ィ", "ｨ"}, {"イ", "ｲ"}, {"ゥ", "ｩ"}, {"ウ", "ｳ"},
    {"ェ", "ｪ"}, {"エ", "ｴ"}, {"ォ", "ｫ"}, {"オ", "ｵ"}, {"カ", "ｶ"}, {"ガ", "ｶﾞ"},
    {"キ", "ｷ"}, {"ギ", "ｷﾞ"}, {"ク", "ｸ"}, {"グ", "ｸﾞ"}, {"ケ", "ｹ"}, {"ゲ", "ｹﾞ"},
    {"コ", "ｺ"}, {"ゴ", "ｺﾞ"}, {"サ", "ｻ"}, {"ザ", "ｻﾞ"}, {"シ", "ｼ"}, {"ジ", "ｼﾞ"},
    {"ス", "ｽ"}, {"ズ", "ｽﾞ"}, {"セ", "ｾ"}, {"ゼ", "ｾﾞ"}, {"ソ", "ｿ"}, {"ゾ", "ｿﾞ"},
    {"タ", "ﾀ"}, {"ダ", "ﾀﾞ"}, {"チ", "ﾁ"}, {"ヂ", "ﾁﾞ"}, {"ッ", "ｯ"}, {"ツ", "ﾂ"},
    {"ヅ", "ﾂﾞ"}, {"テ", "ﾃ"}, {"デ", "ﾃﾞ"}, {"ト", "ﾄ"}, {"ド", "ﾄﾞ"}, {"ナ", "ﾅ"},
    {"ニ", "ﾆ"}, {"ヌ", "ﾇ"}, {"ネ", "ﾈ"}, {"ノ", "ﾉ"}, {"ハ", "ﾊ"}, {"バ", "ﾊﾞ"},
    {"パ", "ﾊﾟ"}, {"ヒ", "ﾋ"}, {"ビ", "ﾋﾞ"}, {"ピ", "ﾋﾟ"}, {"フ", "ﾌ"}, {"ブ", "ﾌﾞ"},
    {"プ", "ﾌﾟ"}, {"ヘ", "ﾍ"}, {"ベ", "ﾍﾞ"}, {"ペ", "ﾍﾟ"}, {"ホ", "ﾎ"}, {"ボ", "ﾎﾞ"},
    {"ポ", "ﾎﾟ"}, {"マ", "ﾏ"}, {"ミ", "ﾐ"}, {"ム", "ﾑ"}, {"メ", "ﾒ"}, {"モ", "ﾓ"},
    {"ャ", "ｬ"}, {"ヤ", "ﾔ"}, {"ュ", "ｭ"}, {"ユ", "ﾕ"}, {"ョ", "ｮ"}, {"ヨ", "ﾖ"},
    {"ラ", "ﾗ"}, {"リ", "ﾘ"}, {"ル", "ﾙ"}, {"レ", "ﾚ"}, {"ロ", "ﾛ"}, {"ワ", "ﾜ"},
    {"ヲ", "ｦ"}, {"ン", "ﾝ"}, {"ヴ", "ｳﾞ"}, {"ー", "ｰ"}, {"・", "･"},
    {"゛", "ﾞ"}, {"゜", "ﾟ"}, {"＊", "*"}, {"［", "["}, {"］", "]"}, {"＿", "_"},
    {"＋", "+"},
};

// Full-width digits and letters: runs of Shift-JIS codes beside their
// ASCII ones.
struct FullWidthRun {
  unsigned first;  // the Shift-JIS code of the run's first character
  char ascii;      // its ASCII form
  unsigned count;
};
constexpr FullWidthRun kFullWidthRuns[] = {
    {0x824F, '0', 10}, {0x8260, 'A', 26}, {0x8281, 'a', 26}};

// The length of the character at `at`: 2 for a double-byte one whose
// second byte is there, else 1.
size_t charLength(std::string_view text, size_t at) {
  return startsDoubleByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// The half-width form of the character, or the character itself.
std::string_view halfWidthOf(std::string_view ch, char& ascii) {
  if (ch.size() != 2) return ch;
  for (const HalfWidth& h : kHalfWidth) {
    if (ch == h.full) return h.half;
  }
  const unsigned code = (static_cast<unsigned char>(ch[0]) << 8) | static_cast<unsigned char>(ch[1]);
  for (const FullWidthRun& run : kFullWidthRuns) {
    if (code >= run.first && code < run.first + run.count) {
      ascii = static_cast<char>(run.ascii + (code - run.first));
      return std::string_view(&ascii, 1);
    }
  }
  return ch;
}

// The characters of a text, each one unit, ASCII letters in lower case.
std::vector<std::string> charactersOf(std::string_view text) {
  std::vector<std::string> chars;
  for (size_t at = 0; at < text.size();) {
    const size_t n = charLength(text, at);
    std::string ch(text.substr(at, n));
    if (n == 1 && ch[0] >= 'A' && ch[0] <= 'Z') ch[0] = static_cast<char>(ch[0] - 'A' + 'a');
    chars.push_back(std::move(ch));
    at += n;
  }
  return chars;
}

}  // namespace

std::string halfWidthText(std::string_view text) {
  std::string half;
  for (size_t at = 0; at < text.size();) {
    const size_t n = charLength(text, at);
    char ascii = 0;
    half += halfWidthOf(text.substr(at, n), ascii);
    at += n;
  }
  return half;
}

size_t halfWidthKeyLength(std::string_view line, std::string_view key) {
  std::string half;
  for (size_t at = 0; at < line.size();) {
    const size_t n = charLength(line, at);
    char ascii = 0;
    half += halfWidthOf(line.substr(at, n), ascii);
    at += n;
    if (half.size() >= key.size()) return half == key ? at : 0;
    if (key.substr(0, half.size()) != half) return 0;
  }
  return 0;
}

size_t spellingDistance(std::string_view a, std::string_view b) {
  const std::vector<std::string> x = charactersOf(a), y = charactersOf(b);
  std::vector<size_t> row(y.size() + 1);
  for (size_t j = 0; j <= y.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= x.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= y.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

bool spelledNear(std::string_view word, std::string_view key) {
  const size_t allowed = std::max<size_t>(1, charactersOf(key).size() / 3);
  return spellingDistance(word, key) <= allowed;
}

std::string withFullWidthBlanksAsBlanks(std::string_view line, bool utf8) {
  const std::string_view blank = utf8 ? kFullWidthBlankUtf8 : kFullWidthBlank;
  std::string out;
  char quote = 0;
  for (size_t at = 0; at < line.size();) {
    const char ch = line[at];
    // Quotes as fieldOf takes them: one opens only when it is closed later
    // in the line; a doubled one outside stands for itself.
    if (quote == 0 && (ch == '\'' || ch == '"')) {
      if (at + 1 < line.size() && line[at + 1] == ch) {
        out.append(2, ch);
        at += 2;
        continue;
      }
      if (hasCharAfter(line, at + 2, ch)) quote = ch;
    } else if (quote != 0 && ch == quote) {
      if (at + 1 < line.size() && line[at + 1] == ch) {
        out.append(2, ch);
        at += 2;
        continue;
      }
      quote = 0;
    }
    if (quote == 0 && line.substr(at, blank.size()) == blank) {
      out.append(blank.size(), ' ');
      at += blank.size();
      continue;
    }
    // A whole character, so that no second byte is taken for a first.
    const size_t n = utf8 ? 1 : charLength(line, at);
    out += line.substr(at, n);
    at += n;
  }
  return out;
}

}  // namespace yrn
