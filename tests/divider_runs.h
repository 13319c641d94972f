// A whole run of the divider sab_len in a scratch directory, for tests.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/program_runner.h"

// sab_len run in `s` with those arguments and variables.
inline ProgramResult divide(const ScratchDir& s, std::vector<std::string> args,
                            std::map<std::string, std::string> env = {}) {
  ProgramRun run;
  run.program = "sab_len";
  run.args = std::move(args);
  run.workDir = s.dir;
  run.env = std::move(env);
  return runProgram(run);
}

// The lines of the bytes, each ended by CR LF, LF or CR, and a last one
// without an end.
inline std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end;
    if (start < bytes.size() && bytes[start] == '\r') ++start;
    if (start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

// The bytes of one member of an archive (lha prints a header of three
// lines before them).
inline std::string lhaMember(const std::string& archive, const std::string& name) {
  std::string out;
  std::string command = "lha pq '" + archive + "' '" + name + "' 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  const std::string header = "::::::::\n" + name + "\n::::::::\n";
  return out.rfind(header, 0) == 0 ? out.substr(header.size()) : "no member: " + out;
}
