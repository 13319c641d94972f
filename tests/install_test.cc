// The installed programs, their manual pages, and a configuration saved as
// UTF-8 read like the same one in Shift-JIS.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"

namespace fs = std::filesystem;

namespace {

struct Command {
  std::vector<std::string> argv;  // argv[0] is looked for along PATH
  std::vector<std::string> env;
};

// Runs a command without a shell in `io`.
ProgramResult runCommandLine(const Command& command, const ScratchDir& io) {
  const ChildEnd end = runChildProcess({command.argv, command.env, io.dir, ""});
  return {end.out, end.err, end.exitCode};
}

std::vector<std::string> plainEnvironment(const ScratchDir& home) {
  return {"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + home.dir,
          "LC_ALL=C.UTF-8", "MANWIDTH=80", "TZ=UTC",
          "ASAN_OPTIONS=detect_leaks=1"};
}

// The build installed into a scratch prefix, once for all tests here.
class InstalledTree : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new ScratchDir;
    ScratchDir io;
    const std::string buildDir = fs::path(YRN_BIN_DIR).parent_path().string();
    installed_ = new ProgramResult(runCommandLine(
        {{YRN_CMAKE, "--install", buildDir, "--prefix", prefix_->dir},
         plainEnvironment(io)},
        io));
  }
  static void TearDownTestSuite() {
    delete installed_;
    delete prefix_;
  }
  void SetUp() override {
    ASSERT_EQ(installed_->exitCode, 0) << installed_->out << installed_->err;
  }
  static std::string installedPath(const std::string& relative) {
    return prefix_->path(relative);
  }
  // The program from the prefix, in a scratch directory of its own.
  static ProgramResult runInstalled(const std::string& program,
                                    const std::vector<std::string>& args) {
    ScratchDir io;
    Command command{{installedPath("bin/" + program)}, plainEnvironment(io)};
    command.env[0] = "PATH=" + installedPath("bin") + ":/usr/bin:/bin";
    command.argv.insert(command.argv.end(), args.begin(), args.end());
    return runCommandLine(command, io);
  }
  // The page as man -l shows it, with every groff warning turned on.
  static ProgramResult renderPage(const std::string& page) {
    ScratchDir io;
    return runCommandLine(
        {{"man", "--warnings=all", "-l", installedPath("share/man/man1/" + page)},
         plainEnvironment(io)},
        io);
  }
  static ScratchDir* prefix_;
  static ProgramResult* installed_;
};

ScratchDir* InstalledTree::prefix_ = nullptr;
ProgramResult* InstalledTree::installed_ = nullptr;

// u8 literals keep their UTF-8 bytes; plain literals are Shift-JIS.
std::string utf8(const char8_t* text) {
  return reinterpret_cast<const char*>(text);
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST_F(InstalledTree, YrnRunsFromThePrefixLikeTheBuiltOne) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-!"}, {"-C-", "-?"}}) {
    ProgramResult installed = runInstalled("yrn", args);
    ProgramRun built;
    built.args = args;
    ProgramResult want = runProgram(built);
    EXPECT_EQ(installed.exitCode, 0) << args[0];
    EXPECT_EQ(installed.out, want.out) << readable(installed.out);
  }
}

TEST_F(InstalledTree, SabLenRunsFromThePrefixLikeTheBuiltOne) {
  if (!fs::exists(YRN_BIN_DIR "/sab_len")) GTEST_SKIP() << "no divider built";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-!"}, {}}) {
    ProgramResult installed = runInstalled("sab_len", args);
    ProgramRun built;
    built.program = "sab_len";
    built.args = args;
    ProgramResult want = runProgram(built);
    EXPECT_EQ(installed.exitCode, 0);
    EXPECT_EQ(installed.out, want.out) << readable(installed.out);
  }
}

TEST_F(InstalledTree, ManShowsBothPagesWithoutWarnings) {
  struct Page { const char* file; const char* title; std::string japanese; };
  std::vector<Page> pages = {{"yrn.1", "YRN(1)", utf8(u8"*加入ﾃﾚｼﾞｮｰｽﾞ")}};
  if (fs::exists(YRN_BIN_DIR "/sab_len")) {
    pages.push_back({"sab_len.1", "SAB_LEN(1)", utf8(u8"*分割FILE")});
  }
  for (const Page& page : pages) {
    ProgramResult shown = renderPage(page.file);
    EXPECT_EQ(shown.exitCode, 0) << page.file;
    EXPECT_EQ(shown.err, "") << page.file;
    EXPECT_TRUE(contains(shown.out, page.title)) << shown.out;
    EXPECT_TRUE(contains(shown.out, page.japanese)) << shown.out;
    for (const char* section : {"SYNOPSIS", "OPTIONS", "ENVIRONMENT", "FILES",
                                "EXIT STATUS", "EXAMPLES"}) {
      EXPECT_TRUE(contains(shown.out, section)) << page.file << " " << section;
    }
    // The page itself, through groff with its strictest warnings.
    ScratchDir io;
    ProgramResult checked = runCommandLine(
        {{"groff", "-k", "-man", "-Tutf8", "-ww", "-z",
          installedPath(std::string("share/man/man1/") + page.file)},
         plainEnvironment(io)},
        io);
    EXPECT_EQ(checked.exitCode, 0) << page.file;
    EXPECT_EQ(checked.err, "") << page.file;
  }
}

// Every option, key and variable of the programs has its entry on the page,
// as a paragraph tag at the start of a line of the rendered text.
TEST_F(InstalledTree, ThePagesNameEveryOptionKeyAndVariable) {
  struct Page { const char* file; std::vector<std::string> tags; };
  std::vector<Page> pages = {
      {"yrn.1",
       {"-Mn", "-Bn", "-Dn", "-Tn", "-K, -K+, -K-", "-P, -P+, -P-", "-L",
        "-Cdir", "-H, -?", "-!", "-1", "-2", "-3", "--json", "--chart file",
        "--date moment", "--months", "--days", "--split=mode",
        "--help", "--version", "YRN_CFG", "WTERM", "PARVOX", "ETERM", "CCT",
        "PATH", "TMP", "XDG_CONFIG_HOME, HOME", "YRN_ENCODING", "YRN_AMBIGUOUS_WIDE",
        "LC_ALL, LC_CTYPE, LANG",
        utf8(u8"*目標額"), utf8(u8"*基本料金"),
        utf8(u8"*集計開始日"), utf8(u8"*分割開始日"), utf8(u8"*消費税"),
        utf8(u8"*接続時間"), utf8(u8"*入力待ち"), utf8(u8"*その他の課金"),
        utf8(u8"*他課金の合算"), utf8(u8"*液晶MODE"), utf8(u8"*通話可能"),
        utf8(u8"*入力ﾌｧｲﾙ"), "*Parvox", utf8(u8"*集計結果"),
        utf8(u8"*分割FILE"), utf8(u8"*臨時休日"), utf8(u8"*加入ﾃﾚｼﾞｮｰｽﾞ"),
        utf8(u8"*加入ﾃﾚﾜｲｽﾞ"), utf8(u8"*表示[ESC使用]"),
        utf8(u8"*表示[異常ﾃﾞｰﾀ]"), utf8(u8"*表示[ｱｸｾｽ回数]"),
        utf8(u8"*表示[月間目標額]"), utf8(u8"*表示[基本料金]"),
        utf8(u8"*表示[消費税額]"), utf8(u8"*表示[利用総額]"),
        utf8(u8"*表示[明日限度額]"), utf8(u8"*表示[月間予想額]"),
        utf8(u8"*表示[本日限度額]"), utf8(u8"*表示[本日利用額]"),
        utf8(u8"*表示[TJ利用総額]"), utf8(u8"*表示[TJ総消費税]"),
        utf8(u8"*表示[TW利用総額]"), utf8(u8"*表示[TW総消費税]")}}};
  if (fs::exists(YRN_BIN_DIR "/sab_len")) {
    pages.push_back({"sab_len.1",
                     {"-Pyymmdd", "-E", "-A", "-?, -H", "-!", "--help", "--version", "TMP",
                      "PATH", "YRN_ENCODING", "YRN_AMBIGUOUS_WIDE", "LC_ALL, LC_CTYPE, LANG"}});
  }
  for (const Page& page : pages) {
    const std::string shown = "\n" + renderPage(page.file).out;
    for (const std::string& tag : page.tags) {
      EXPECT_TRUE(contains(shown, "\n       " + tag + "\n") ||
                  contains(shown, "\n       " + tag + " "))
          << page.file << ": " << tag;
    }
  }
  // The keys listed in running text rather than as tags.
  const std::string yrnPage = renderPage("yrn.1").out;
  for (const char8_t* key :
       {u8"*表示[TJ2000]", u8"*表示[TJ3000]", u8"*表示[TJ5000]", u8"*表示[TJ8000]",
        u8"*表示[TW10]", u8"*表示[TW15]", u8"*区域内", u8"*__隣接", u8"*__20km",
        u8"*__30km", u8"*__40km", u8"*__60km", u8"*__80km", u8"*_100km",
        u8"*_160km", u8"*+160km"}) {
    EXPECT_TRUE(contains(yrnPage, reinterpret_cast<const char*>(key)))
        << reinterpret_cast<const char*>(key);
  }
}

TEST_F(InstalledTree, ExampleConfigurationIsFoundWhereItIsInstalled) {
  const std::string example = installedPath("share/doc/yrn/YRN.CFG");
  if (!fs::exists(YRN_SOURCE_DIR "/examples/YRN.CFG")) {
    GTEST_SKIP() << "no example configuration in the tree";
  }
  ASSERT_TRUE(fs::exists(example));
  EXPECT_TRUE(fs::exists(installedPath("share/doc/yrn/examples/WTERM.TEL")));
  EXPECT_FALSE(fs::exists(installedPath("share/doc/yrn/examples/.gitattributes")));
  ProgramResult run = runInstalled("yrn", {"-C" + example, "-!"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(contains(run.out, "YRN.CFG が存在しません")) << readable(run.out);
}

// The commands of the README's Install section, one to an indented line,
// split into words.
std::vector<std::vector<std::string>> readmeInstallCommands() {
  const std::string readme = sourceFile("README.md");
  const size_t from = readme.find("\n## Install\n");
  const size_t to = readme.find("\n## ", from + 1);
  std::istringstream section(readme.substr(from, to - from));
  std::vector<std::vector<std::string>> commands;
  for (std::string line; std::getline(section, line);) {
    if (line.rfind("    ", 0) != 0) continue;
    std::istringstream words(line);
    std::vector<std::string> command;
    for (std::string word; words >> word;) command.push_back(word);
    commands.push_back(command);
  }
  return commands;
}

// What the README tells a user to do after the tests gives programs built
// for use: Release, without a sanitizer's runtime, running the manual page's
// own example under libfaketime.
TEST(ReadmeInstall, GivesAReleaseBuildThatRunsTheManualsExample) {
  ScratchDir build, prefix, io;
  std::vector<std::vector<std::string>> commands = readmeInstallCommands();
  ASSERT_EQ(commands.size(), 3u);
  std::vector<std::string> env = plainEnvironment(io);
  env.push_back("CMAKE_BUILD_PARALLEL_LEVEL=8");
  for (std::vector<std::string>& command : commands) {
    ASSERT_EQ(command[0], "cmake");
    command[0] = YRN_CMAKE;
    for (std::string& word : command) {
      if (word == "build") word = build.dir;
      if (word == "~/.local") word = prefix.dir;
    }
    const ChildEnd end = runChildProcess({command, env, YRN_SOURCE_DIR, ""});
    ASSERT_EQ(end.exitCode, 0) << command[1] << " " << command[2] << "\n" << end.out << end.err;
  }
  EXPECT_TRUE(contains(build.read("CMakeCache.txt"), "CMAKE_BUILD_TYPE:STRING=Release"));
  for (const char* program : {"yrn", "sab_len"}) {
    const std::string path = prefix.path(std::string("bin/") + program);
    const ChildEnd linked = runChildProcess({{"ldd", path}, env, io.dir, ""});
    EXPECT_EQ(linked.exitCode, 0) << program;
    EXPECT_FALSE(contains(linked.out, "libasan")) << linked.out;
    EXPECT_FALSE(contains(linked.out, "libubsan")) << linked.out;
    const std::string bytes = prefix.read(std::string("bin/") + program);
    EXPECT_FALSE(contains(bytes, "__asan_init")) << program;
    EXPECT_FALSE(contains(bytes, "__ubsan_handle")) << program;
  }
  // EXAMPLES of yrn(1): the bundled samples on the date they were made,
  // with no sanitizer's options to make libfaketime acceptable.
  ChildRun example;
  example.argv = {"faketime", "1994-03-20 21:00:00", prefix.path("bin/yrn"), "-C./", "./"};
  example.env = {"PATH=" + prefix.path("bin") + ":/usr/bin:/bin", "TZ=UTC",
                 "HOME=" + io.dir};
  example.workDir = prefix.path("share/doc/yrn/examples");
  const ChildEnd shown = runChildProcess(example);
  EXPECT_EQ(shown.exitCode, 1) << shown.err;
  EXPECT_EQ(shown.err, "");
  EXPECT_EQ(shown.out, screenBytes(sourceFile("tests/fixtures/screen_samples_plain.txt")))
      << readable(shown.out);
}

// A configuration with keys, a comment in Japanese, a quoted network name
// and a network line so long that it is cut at its 255th byte.
const char kConfiguration[] =
    "; 月の予算と割引の設定\n"
    "*目標額       = 8000\n"
    "*基本料金     = 1200\n"
    "*消費税       = 5\n"
    "*入力待ち     = yes\n"
    "*表示[ESC使用] = no\n"
    "*表示[本日限度額] = no\n"
    "*加入ﾃﾚｼﾞｮｰｽﾞ = 3000\n"
    "*表示[TJ3000] = yes\n"
    "*入力ﾌｧｲﾙ     = logs/\n"
    "*区域内  180秒 240秒 240秒\n"
    "\"ＰＣ－ＶＡＮ 東京\" 1800 2400 2400 1200 1200 1200T 0 0 0\n";

TEST(Utf8Configuration, GivesTheSameRunAsShiftJis) {
  ScratchDir work;
  // One call of this month in a WTERM.TEL log, named by the configuration.
  std::string call = "1994/03/18  21:00:00  [00:05:30]     40円";
  call.resize(59, ' ');
  call += "ＰＣ－ＶＡＮ 東京";
  work.write("logs/WTERM.TEL", crlf(call + "\n"));

  ProgramRun run;
  run.workDir = work.dir;
  run.args = {"-C" + work.path("")};

  work.write("YRN.CFG", crlf(kConfiguration));  // as a DOS editor saved it
  ProgramResult fromSjis = runProgram(run);
  // As an editor on Linux saves it: UTF-8, LF line ends.
  const std::string asUtf8 = readable(crlf(kConfiguration));
  ASSERT_NE(asUtf8, kConfiguration);
  work.write("YRN.CFG", asUtf8);
  ProgramResult fromUtf8 = runProgram(run);

  EXPECT_EQ(fromUtf8.exitCode, fromSjis.exitCode);
  EXPECT_EQ(readable(fromUtf8.out), readable(fromSjis.out));
  EXPECT_EQ(fromUtf8.out, fromSjis.out);

  // The file did take effect: the key wait it turns on ends with [more].
  EXPECT_TRUE(contains(fromSjis.out, "[more]")) << readable(fromSjis.out);
  run.args = {"-C-", "logs/"};
  EXPECT_NE(runProgram(run).out, fromSjis.out);
}

TEST(Utf8Configuration, GivesTheSameStatusScreenOfTheSamplesAsShiftJis) {
  const std::string sample = sourceFile("examples/YRN.CFG");
  if (sample.empty()) GTEST_SKIP() << "no example configuration in the tree";
  ScratchDir work;
  for (const char* log : {"WTERM.TEL", "PARVOX.TEL", "MOBAR.TEL", "ET.REC",
                          "KT.TEL", "ACCESS.LOG", "MYLOG.DAT", "KTX.LOG",
                          "PHONE.TXT"}) {
    work.write(std::string("logs/") + log, sourceFile(std::string("examples/") + log));
  }
  ProgramRun run;
  run.workDir = work.dir;
  run.clock = "1994-03-20 21:00:00";
  run.args = {"-Cconfig/", "logs/"};

  work.write("config/YRN.CFG", sample);
  ProgramResult fromSjis = runProgram(run);
  work.write("config/YRN.CFG", crlf(readable(sample)));  // UTF-8, CR LF kept
  ProgramResult fromUtf8 = runProgram(run);

  EXPECT_EQ(fromUtf8.exitCode, fromSjis.exitCode);
  EXPECT_EQ(readable(fromUtf8.out), readable(fromSjis.out));
  EXPECT_EQ(fromUtf8.out, fromSjis.out);
  EXPECT_EQ(fromUtf8.err, "");
}

// The same keys saved in the ways editors save them: a byte order mark on a
// first line that is itself a key, and LF, CR LF or CR line ends. A file
// that mixes UTF-8 lines with Shift-JIS ones is Shift-JIS: its UTF-8 key
// lines are no keys.
TEST(Utf8Configuration, MarkLineEndsAndMixedFiles) {
  ScratchDir work;
  std::string call = "1994/03/18  21:00:00  [00:05:30]     40円";
  call.resize(59, ' ');
  work.write("WTERM.TEL", crlf("WTERM\n" + call + "PC-VAN\n"));
  ProgramRun run;
  run.workDir = work.dir;
  run.args = {"-C./", "WTERM.TEL"};

  const std::string keys = "*目標額 = 9000\n*消費税 = 5\n*基本料金 = 700\n";
  work.write("YRN.CFG", "YRN.CFG\n" + keys);
  const ProgramResult want = runProgram(run);
  EXPECT_TRUE(contains(want.out, "9000")) << readable(want.out);

  const auto ends = [](std::string text, const char* end) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string(end) : std::string(1, c);
    return out;
  };
  const std::string mark = "\xEF\xBB\xBF";
  for (const char* end : {"\n", "\r\n", "\r"}) {
    for (const std::string& bytes :
         {mark + ends(readable(keys), end), ends(readable("YRN.CFG\n" + keys), end)}) {
      work.write("YRN.CFG", bytes);
      const ProgramResult got = runProgram(run);
      EXPECT_EQ(got.exitCode, want.exitCode);
      EXPECT_EQ(readable(got.out), readable(want.out)) << bytes.substr(0, 20);
    }
  }

  // Shift-JIS budget and base charge, a UTF-8 tax line: the tax stays 3.
  work.write("YRN.CFG", "YRN.CFG\n*目標額 = 9000\n" + readable("*消費税 = 5\n") +
                            "*基本料金 = 700\n");
  const ProgramResult mixed = runProgram(run);
  work.write("YRN.CFG", "YRN.CFG\n*目標額 = 9000\n*基本料金 = 700\n" +
                            readable("*消費税 = 5\n"));
  const ProgramResult asSjis = runProgram(run);
  EXPECT_EQ(readable(mixed.out), readable(asSjis.out));
  EXPECT_NE(readable(mixed.out), readable(want.out));
}
