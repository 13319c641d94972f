// YRN.CFG: a whole file read into the settings, with a captured console.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "monitor/config/config_file.h"
#include "platform/console.h"

using namespace common;
using namespace yrn;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Nothing outside the scratch directory is found along PATH.
  setenv("PATH", scratchDirectory().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = scratchDirectory() + "/";
  writeWholeFile(dir + "YRN.CFG", asText(data, size));
  std::string out;
  Console con = captureConsole(&out);
  Settings settings;
  settings.configPath = dir;
  readConfiguration(settings, con);
  if (settings.feeFilePaths.size() > kMaxFeeFiles || settings.networks.size() > kMaxNetworks) {
    std::abort();
  }
  checkNoOpenFilesLeft();
  return 0;
}
