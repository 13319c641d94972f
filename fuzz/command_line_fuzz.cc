// The fee monitor's command line: the input split at line ends into
// arguments, looked at before the run and read over the sample YRN.CFG with
// a captured console.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "monitor/driver/command_line.h"
#include "platform/console.h"

using namespace common;
using namespace yrn;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Relative -C paths land in the scratch directory, which holds a YRN.CFG;
  // nothing is found along PATH or through YRN_CFG.
  const std::string& dir = scratchDirectory();
  std::string sample;
  if (FILE* in = std::fopen(YRN_SOURCE_DIR "/examples/YRN.CFG", "rb")) {
    char block[4096];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, in)) > 0) sample.append(block, n);
    std::fclose(in);
  }
  writeWholeFile(dir + "/YRN.CFG", sample);
  setenv("PATH", dir.c_str(), 1);
  unsetenv("YRN_CFG");
  // Nor in the configuration directory of the one who runs it.
  setenv("HOME", dir.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Into the scratch directory only once the seeds have been read.
  static const bool inScratch = chdir(scratchDirectory().c_str()) == 0;
  if (!inScratch) std::abort();
  std::vector<std::string> args;
  std::string_view input = asText(data, size);
  size_t start = 0;
  while (start <= input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    std::string arg(input.substr(start, end - start));
    // Device files never end as a file does; a -C naming one is no question
    // of the command line.
    if (arg.find("/dev") == std::string::npos && arg.find("/proc") == std::string::npos &&
        arg.find("/sys") == std::string::npos) {
      args.push_back(arg);
    }
    start = end + 1;
  }
  std::string out;
  Console con = captureConsole(&out);
  // What the run says of the arguments before it starts.
  readEarlyOptions(args);
  Settings settings;
  readCommandLine(settings, con, args);
  if (settings.feeFilePaths.size() > kMaxFeeFiles) std::abort();
  checkNoOpenFilesLeft();
  return 0;
}
