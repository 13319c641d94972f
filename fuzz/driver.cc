// A small fuzzing driver for libFuzzer-style entry points, built with g++.
//
//   NAME_fuzz [-runs=N] [-max_total_time=S] [-seed=N] [-max_len=N]
//             [-timeout=S] [-artifact_prefix=P] [-pair=FILE] SEED...
//
// Runs LLVMFuzzerTestOneInput over every seed (files, or directories of
// files), then over mutations of the corpus until N runs or S seconds,
// whichever comes first. The code under test is compiled with
// -fsanitize-coverage=trace-pc: an input that reaches a block no input
// reached before joins the corpus, so the mutations grow from inputs that
// get further. A sanitizer report or a run longer than the timeout writes
// the input to P crash-<hash> or P timeout-<hash> and ends with 1.
// -pair=FILE also seeds FILE + kPairSeparator + each seed, for entry points
// that take two files in one input (fuzz_input.h). The flags are libFuzzer's,
// so the same command line drives a libFuzzer build of the entry points.
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));
extern "C" void __sanitizer_set_death_callback(void (*callback)());

namespace {

// Blocks of the instrumented code reached so far, by hashed address.
constexpr size_t kMapBits = 18;
uint8_t coverageMap[size_t{1} << kMapBits];
size_t newBlocks = 0;

// The input being run, for the reports of a crash or a hang.
const std::string* currentInput = nullptr;
std::string artifactPrefix;

uint64_t hashOf(const std::string& data) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : data) h = (h ^ c) * 1099511628211ull;
  return h;
}

void writeArtifact(const char* kind) {
  if (!currentInput) return;
  char name[64];
  std::snprintf(name, sizeof name, "%s-%016llx", kind,
                static_cast<unsigned long long>(hashOf(*currentInput)));
  std::string path = artifactPrefix + name;
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(currentInput->data(), 1, currentInput->size(), out);
    std::fclose(out);
    std::fprintf(stderr, "==fuzz== input written to %s\n", path.c_str());
  }
}

void onDeath() { writeArtifact("crash"); }

void onTimeout(int) {
  static const char text[] = "==fuzz== timeout\n";
  ssize_t ignored = ::write(2, text, sizeof text - 1);
  (void)ignored;
  writeArtifact("timeout");
  std::_Exit(1);
}

struct Options {
  long runs = -1;
  double maxSeconds = 0;
  unsigned seed = 1;
  size_t maxLen = 4096;
  unsigned timeout = 10;
  std::vector<std::string> pairs;
  std::vector<std::string> seeds;
};

bool flag(const char* arg, const char* name, std::string& value) {
  size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  value = arg + n + 1;
  return true;
}

Options readOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string v;
    if (flag(argv[i], "-runs", v)) {
      o.runs = std::atol(v.c_str());
    } else if (flag(argv[i], "-max_total_time", v)) {
      o.maxSeconds = std::atof(v.c_str());
    } else if (flag(argv[i], "-seed", v)) {
      o.seed = static_cast<unsigned>(std::atol(v.c_str()));
    } else if (flag(argv[i], "-max_len", v)) {
      o.maxLen = static_cast<size_t>(std::atol(v.c_str()));
    } else if (flag(argv[i], "-timeout", v)) {
      o.timeout = static_cast<unsigned>(std::atol(v.c_str()));
    } else if (flag(argv[i], "-artifact_prefix", v)) {
      artifactPrefix = v;
    } else if (flag(argv[i], "-pair", v)) {
      o.pairs.push_back(v);
    } else if (argv[i][0] == '-') {
      std::fprintf(stderr, "==fuzz== ignoring flag %s\n", argv[i]);
    } else {
      o.seeds.push_back(argv[i]);
    }
  }
  if (o.runs < 0 && o.maxSeconds <= 0) o.runs = 10000;
  return o;
}

bool readWhole(const std::string& path, std::string& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

void addSeeds(const std::string& path, std::vector<std::string>& out) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    std::fprintf(stderr, "==fuzz== no seed %s\n", path.c_str());
    return;
  }
  if (!S_ISDIR(info.st_mode)) {
    std::string data;
    if (readWhole(path, data)) out.push_back(data);
    return;
  }
  DIR* dir = opendir(path.c_str());
  if (!dir) return;
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) addSeeds(path + "/" + name, out);
}

// Bytes that decide the formats, the configuration and the dates.
const std::vector<std::string>& dictionary() {
  static const std::vector<std::string> words = {
      "yen", "  [", "  : ", "円", "～", "(", ")", "[", "]", ":", "/", "-", " ",
      "\r\n", "\n", "\r", "\x1A", ";", "\"", "'", "\t", "$", "*", "19", "94",
      "00", "99", "255", "65535", "2147483648", "-1", "JAN", "Mar", "DEC",
      "*目標額", "*基本料金", "*集計開始日", "*分割開始日", "*消費税", "*接続時間",
      "*入力待ち", "*通話可能", "*入力ﾌｧｲﾙ", "*Parvox", "*集計結果", "*分割FILE",
      "*臨時休日", "*加入ﾃﾚｼﾞｮｰｽﾞ", "*加入ﾃﾚﾜｲｽﾞ", "*表示[ESC使用]",
      "*表示[異常ﾃﾞｰﾀ]", "*区域内", "*+160km", "*他課金の合算", "YES", "NO",
      "1800A", "1200T", "300Q", "0B", "0C", "X", "S", "-C", "-C-", "-M", "-D",
      "-T", "-K", "-P", "-L", "-1", "-2", "-3", "-?", "-!", "/C-", "\x81", "\xDB",
      "\x89\x7E", "\xFF", std::string(1, '\0')};
  return words;
}

struct Mutator {
  std::mt19937_64 rng;
  size_t maxLen;

  size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); }

  void mutate(std::string& data, const std::vector<std::string>& corpus) {
    int steps = 1 + static_cast<int>(below(4));
    for (int i = 0; i < steps; ++i) step(data, corpus);
    if (data.size() > maxLen) data.resize(maxLen);
  }

  void step(std::string& data, const std::vector<std::string>& corpus) {
    size_t at = below(data.size() + 1);
    switch (below(9)) {
      case 0:  // flip a bit
        if (!data.empty()) data[below(data.size())] ^= static_cast<char>(1 << below(8));
        break;
      case 1:  // any byte
        if (!data.empty()) data[below(data.size())] = static_cast<char>(rng());
        break;
      case 2: {  // a word of the dictionary, inserted
        const std::string& w = dictionary()[below(dictionary().size())];
        data.insert(at, w);
        break;
      }
      case 3: {  // a word of the dictionary, over the bytes there
        const std::string& w = dictionary()[below(dictionary().size())];
        data.replace(at, std::min(w.size(), data.size() - at), w);
        break;
      }
      case 4:  // a run of bytes taken out
        if (!data.empty()) data.erase(at, 1 + below(std::min<size_t>(64, data.size())));
        break;
      case 5: {  // a run of bytes repeated
        if (data.empty()) break;
        size_t from = below(data.size());
        size_t len = 1 + below(std::min<size_t>(300, data.size() - from));
        std::string copy = data.substr(from, len);
        data.insert(at, copy);
        break;
      }
      case 6: {  // a piece of another input
        const std::string& other = corpus[below(corpus.size())];
        if (other.empty()) break;
        size_t from = below(other.size());
        data.insert(at, other.substr(from, 1 + below(other.size() - from)));
        break;
      }
      case 7:  // a digit changed: dates, times and amounts
        if (!data.empty()) data[below(data.size())] = static_cast<char>('0' + below(10));
        break;
      default: {  // a line ending somewhere else
        static const char* ends[] = {"\r\n", "\n", "\r", ""};
        data.insert(at, ends[below(4)]);
        break;
      }
    }
  }
};

// <chrono> does not compile with the Shift-JIS execution character set.
double monotonicSeconds() {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs one input; true when it reached a block no earlier input reached.
bool runOne(const std::string& data) {
  currentInput = &data;
  size_t before = newBlocks;
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
  currentInput = nullptr;
  return newBlocks != before;
}

}  // namespace

extern "C" __attribute__((no_sanitize("address", "undefined"))) void
__sanitizer_cov_trace_pc() {
  uintptr_t pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  size_t slot = static_cast<size_t>((pc * 0x9E3779B97F4A7C15ull) >> (64 - kMapBits));
  if (!coverageMap[slot]) {
    coverageMap[slot] = 1;
    ++newBlocks;
  }
}

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  Options o = readOptions(argc, argv);
  __sanitizer_set_death_callback(onDeath);
  signal(SIGALRM, onTimeout);

  std::vector<std::string> seeds;
  for (const std::string& path : o.seeds) addSeeds(path, seeds);
  std::vector<std::string> paired;
  for (const std::string& path : o.pairs) {
    std::string first;
    if (!readWhole(path, first)) continue;
    for (const std::string& s : seeds) paired.push_back(first + std::string(kPairSeparator) + s);
  }
  seeds.insert(seeds.end(), paired.begin(), paired.end());
  if (seeds.empty()) seeds.push_back("");

  std::vector<std::string> corpus;
  for (const std::string& s : seeds) {
    alarm(o.timeout);
    runOne(s);
    corpus.push_back(s);
  }
  std::fprintf(stderr, "==fuzz== %zu seeds, %zu blocks\n", seeds.size(), newBlocks);

  Mutator mutator{std::mt19937_64(o.seed), o.maxLen};
  const double start = monotonicSeconds();
  long done = 0;
  for (; o.runs < 0 || done < o.runs; ++done) {
    if (o.maxSeconds > 0 && (done & 15) == 0) {
      if (monotonicSeconds() - start >= o.maxSeconds) break;
    }
    std::string input = corpus[mutator.below(corpus.size())];
    mutator.mutate(input, corpus);
    alarm(o.timeout);
    if (runOne(input)) corpus.push_back(std::move(input));
  }
  alarm(0);
  std::fprintf(stderr, "==fuzz== %ld runs, corpus %zu, %zu blocks, no failure\n", done,
               corpus.size(), newBlocks);
  return 0;
}
