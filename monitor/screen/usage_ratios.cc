/*
 * Turns the usage figures already worked out in the StatusView into text lines and hands those
 * marked as shown to the pager.
 */
#include "monitor/screen/usage_ratios.h"

#include <string>

#include "common/display.h"

namespace yrn {

using namespace common;

BarStyle barStyleOf(const Settings& settings) {
  // monoDisplay matters only when escDisplay is on.
  if (!settings.escDisplay) return kBarPlain;
  return settings.monoDisplay ? kBarMono : kBarColour;
}

void writeRatioLine(Pager& pager, std::string_view label, const UsageLine& u,
                    BarStyle style) {
  std::string line(label);
  line += inField(fullWidthNumber(decimalText(u.count), 5), 5);
  line += "回 [";
  line += inField(decimalText(u.amount), 7);
  line += " 円] 全体の";
  line += usageBar(u.ratio, style);
  pagedLine(pager, line);
}

void writeUsageRatios(Pager& pager, const StatusView& v) {
  const BarStyle style = barStyleOf(v.settings);
  for (size_t i = 0; i < kUsageLineCount; ++i) {
    // The same index reads the figures and the labels, so both arrays must keep the same order.
    const UsageLine& line = v.figures.usage[i];
    if (line.shown) writeRatioLine(pager, kUsageLines[i].screenLabel, line, style);
  }
}

}  // namespace yrn
