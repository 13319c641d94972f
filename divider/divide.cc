#include "divider/divide.h"

#include <cstdint>

#include "divider/archive.h"
#include "divider/checks.h"
#include "divider/reports.h"
#include "divider/replace_log.h"
#include "divider/split_names.h"
#include "platform/file_identity.h"
#include "platform/files.h"

namespace sab_len {

using namespace common;

LineGoes whereLineGoes(const LineDate& date, bool hasCutOff, const Date& cutOff,
                       bool metNewer) {
  if (!hasCutOff) return LineGoes::Log;
  if (!date.dated) return metNewer ? LineGoes::Log : LineGoes::Split;
  return date.date < cutOff ? LineGoes::Split : LineGoes::Log;
}

namespace {

// The split file as it was before the run, so that a failed run can leave
// it so: its size, or -1 when the run created it.
struct SplitFile {
  std::string path;
  std::string dir;
  TextWriter writer;
  bool open = false;
  bool touched = false;  // the run has opened it
  int64_t sizeBefore = -1;
};

// Opens the split file at its end. A file left without a final line end, or
// ended by a DOS end-of-file mark, gets its last line closed first so that
// the appended lines stand on lines of their own and stay readable.
int openSplitFile(Divider& d, SplitFile& split) {
  split.sizeBefore = fileSize(split.path);
  split.touched = true;
  bool needLineEnd = false;
  if (split.sizeBefore > 0) {
    std::string last;
    if (readFileBytes(split.path, split.sizeBefore - 1, 1, last) && last == "\x1A") {
      if (truncateFile(split.path, split.sizeBefore - 1)) --split.sizeBefore;
      last.clear();
      if (split.sizeBefore > 0) (void)readFileBytes(split.path, split.sizeBefore - 1, 1, last);
    }
    needLineEnd = !last.empty() && last != "\n" && last != "\r";
  }
  if (int code = appendOutputFile(d, split.writer, split.path)) return code;
  split.open = true;
  if (needLineEnd && !writeText(split.writer, "\r\n")) {
    return writeOutputLine(d, split.writer, "", split.dir);  // reports the failure
  }
  return 0;
}

void undoSplit(SplitFile& split) {
  if (!split.touched) return;
  if (split.open) (void)closeTextFile(split.writer);
  split.open = false;
  if (split.sizeBefore < 0) {
    (void)removeFile(split.path);
  } else if (fileSize(split.path) != split.sizeBefore) {
    (void)truncateFile(split.path, split.sizeBefore);
  }
}

// The failure of a step: the outputs of the run are taken back, the log was
// never touched.
int failed(int code, SplitFile& split, TextWriter& tmp, const std::string& tmpPath,
           TextReader* log) {
  if (log) closeTextFile(*log);
  undoSplit(split);
  (void)closeTextFile(tmp);
  (void)removeFile(tmpPath);
  return code;
}

bool isTheLog(const std::string& path, const std::string& log) {
  return pathExists(path) && sameFile(path, log);
}

}  // namespace

int divideLog(Divider& d) {
  const DividerSettings& s = d.settings;
  DividerState& st = d.state;

  Date cutOff;
  bool hasCutOff = dateFromDigits(s.cutOff, cutOff);
  st.splitName = makeSplitName(s.inputLog, s.cutOff);
  bool keepSplit = !s.dropSplit;
  bool pack = keepSplit && s.packSplit;

  SplitFile split;
  split.dir = pack ? st.tempDir : s.outputDir;
  split.path = split.dir + splitFileName(st.splitName);
  std::string tmpPath = st.tempDir + kTempFileName;

  // Writing into the log itself would destroy the lines it is read for.
  for (const std::string& out :
       {keepSplit ? split.path : std::string(), tmpPath, stagingPathOf(linkTarget(s.inputLog)),
        pack ? s.outputDir + makeArchiveName(s.cutOff) : std::string()}) {
    if (!out.empty() && isTheLog(out, s.inputLog)) {
      reportOutputIsLog(d.console, s.inputLog, out);
      return 1;
    }
  }

  TextReader log;
  if (int code = openInputLog(d, log, s.inputLog)) return code;
  TextWriter tmp;
  if (int code = createOutputFile(d, tmp, tmpPath)) {
    closeTextFile(log);
    return code;
  }

  bool metNewer = false;
  std::string line;  // one buffer for every line of the log
  while (readWholeTextLine(log, line)) {
    LineDate date = lineDate(line);
    if (whereLineGoes(date, hasCutOff, cutOff, metNewer) == LineGoes::Log) {
      if (date.dated) metNewer = true;
      if (int code = writeOutputLine(d, tmp, line, st.tempDir)) {
        return failed(code, split, tmp, tmpPath, &log);
      }
      st.keptLines = true;
      continue;
    }
    if (!keepSplit) continue;
    if (!split.open) {
      if (int code = openSplitFile(d, split)) return failed(code, split, tmp, tmpPath, &log);
    }
    if (int code = writeOutputLine(d, split.writer, line, split.dir)) {
      return failed(code, split, tmp, tmpPath, &log);
    }
    st.wroteSplit = true;
  }
  // A log that could not be read to its end is divided nowhere: what was
  // written is taken back as after a failed write.
  if (Status read = readerStatus(log); !read) {
    return failed(reportReadFailure(d, s.inputLog, read), split, tmp, tmpPath, &log);
  }
  closeTextFile(log);

  if (split.open) {
    split.open = false;
    if (int code = finishOutputFile(d, split.writer, split.dir)) {
      return failed(code, split, tmp, tmpPath, nullptr);
    }
  }
  if (int code = finishOutputFile(d, tmp, st.tempDir)) {
    return failed(code, split, tmp, tmpPath, nullptr);
  }

  if (int code = replaceLog(d, tmpPath)) {
    // The log is whole and the report names the file with the kept lines;
    // the split file goes back to what it was, so nothing is there twice.
    undoSplit(split);
    return code;
  }

  if (pack && st.wroteSplit) return packSplitFile(d, split.path);
  return 0;
}

}  // namespace sab_len
