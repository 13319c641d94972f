#include "monitor/report/monthly_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>

namespace yrn {
using namespace common;

namespace fs = std::filesystem;

namespace {

std::string scratchFile(const std::string& bytes) {
  std::string pattern = (fs::temp_directory_path() / "yrn-report-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  close(fd);
  std::ofstream(pattern, std::ios::binary) << bytes;
  return pattern;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(CutAtEndMark, CutsAtTheFirstMarkOfTheLast128Bytes) {
  const std::string page(200, 'x');
  struct Case { std::string before; std::string after; };
  for (const Case& c : std::initializer_list<Case>{
           {"report\r\n\x1A", "report\r\n"},
           {"report\r\n\x1A\x1A\x1A", "report\r\n"},
           {"ab\x1A" "cd\x1A", "ab"},
           {"report\r\n", "report\r\n"},
           {"", ""},
           // A mark further back than 128 bytes is left where it is.
           {"ab\x1A" + page, "ab\x1A" + page},
           {page + "\x1A" + std::string(127, 'y'), page},
       }) {
    const std::string path = scratchFile(c.before);
    EXPECT_TRUE(cutAtEndMark(path));
    EXPECT_EQ(contents(path), c.after);
    fs::remove(path);
  }
}

TEST(CutAtEndMark, NoFileNeedsNoCut) {
  EXPECT_TRUE(cutAtEndMark("/no/such/dir/YRN_1993.LOG"));
}

}  // namespace yrn
