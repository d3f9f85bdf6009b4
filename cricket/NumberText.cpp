/*
 * Writes a number as text by rounding its absolute value at the last decimal first and splitting
 * it afterwards, so a carry reaches the whole part: 1.999 with 2 decimals becomes 200, then 2 and
 * 00.
 */
#include "cricket/NumberText.h"

#include <cmath>
#include <cstdio>

namespace cricket {

std::string groupedDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const bool negative = value < 0;
  const double scaled = std::floor(std::fabs(value) * scale + 0.5);
  const double whole = std::floor(scaled / scale);
  const double fraction = scaled - whole * scale;
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", whole);
  std::string intPart(digits), out;
  for (size_t i = 0; i < intPart.size(); ++i) {
    // 1234567 gets commas where 6 and 3 digits remain.
    if (i > 0 && (intPart.size() - i) % 3 == 0) out += ',';
    out += intPart[i];
  }
  if (decimals > 0) {
    std::snprintf(digits, sizeof digits, "%0*.0f", decimals, fraction);
    out += '.';
    out += digits;
  }
  // Keeps -0.001 at 2 decimals from printing as -0.00.
  const bool zero = whole == 0 && fraction == 0;
  return negative && !zero ? "-" + out : out;
}

}  // namespace cricket
