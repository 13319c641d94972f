// The divider's dates: lineDate and normaliseDate over any bytes, and the
// names a cut-off gives.
#include <cstdlib>
#include <string>

#include "divider/divide.h"
#include "feelog/line_date.h"
#include "divider/split_names.h"
#include "fuzz/fuzz_input.h"

using namespace common;
using namespace feelog;
using sab_len::makeArchiveName;
using sab_len::makeSplitName;
using sab_len::removeBlanks;
using sab_len::splitFileName;
using sab_len::whereLineGoes;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = asText(data, size);
  const LineDate date = lineDate(input);
  const std::string digits = normaliseDate(input);
  if (digits.find_first_not_of("0123456789") != std::string::npos) std::abort();
  // Whatever the input, the empty one included, normaliseDate must give exactly six or eight
  // digits.
  if (digits.size() != 6 && digits.size() != 8) std::abort();

  Date cutOff;
  const std::string_view head = input.substr(0, 8);
  const bool hasCutOff = dateFromDigits(head, cutOff);
  // The parity of the input's length supplies the last flag, so both settings are exercised. The
  // call is made even when the head is no date.
  whereLineGoes(date, hasCutOff, cutOff, size % 2 == 0);
  dateFromDigits(digits, cutOff);

  // The results from here on are dropped: these calls need only survive arbitrary bytes.
  const std::string name = makeSplitName(input, head);
  splitFileName(name);
  makeArchiveName(head);
  removeBlanks(input);
  return 0;
}
