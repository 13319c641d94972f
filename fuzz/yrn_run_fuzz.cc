// A whole fee-monitor run in this process: a fuzzed YRN.CFG and a fuzzed
// fee log in the scratch directory, a captured console without keys (every
// question is answered No, so no divider is started).
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "monitor/accounting/monitor.h"
#include "monitor/driver/run.h"
#include "feelog/fee_reader.h"
#include "platform/console.h"

using namespace common;
using namespace yrn;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string& dir = scratchDirectory();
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
  const std::string dir = scratchDirectory() + "/";
  std::string_view config, log;
  splitPair(asText(data, size), config, log);
  const std::string cfgPath = dir + "YRN.CFG";
  if (config.empty()) {
    unlink(cfgPath.c_str());
  } else {
    writeWholeFile(cfgPath, config);
  }
  writeWholeFile(dir + "FEE.LOG", log);

  // The log named on the command line replaces any *入力ﾌｧｲﾙ of the file.
  std::vector<std::string> args = {"-C" + dir, dir + "FEE.LOG"};
  if (size % 3 == 1) args.insert(args.end(), {"-1", "-2", "-3"});
  if (size % 3 == 2) args.insert(args.end(), {"-P", "-K"});

  std::string out;
  Console con = captureConsole(&out);
  Monitor m(con);
  const RunEnd end = runMonitor(m, args);
  if (end.kind != RunEnd::kExit || end.code < 0 || end.code > 255) std::abort();
  closeAllFeeFiles(m.logs);
  checkNoOpenFilesLeft();
  return 0;
}
