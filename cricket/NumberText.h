#pragma once
// How the cricket displays write numbers: whole numbers plainly, fractions with a fixed number
// of decimals and thousands grouped by commas (1,234.50), halves rounded away from zero.

#include <string>

namespace cricket {

std::string groupedDecimal(double value, int decimals);

}  // namespace cricket
