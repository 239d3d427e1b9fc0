// Rows of the yearly charts. The charts define a row as a decimal formula of
// a value, rounded to the nearest integer with an exact half going to the
// even neighbour. The values are whole millimetres or tenths of a metre, so
// each formula is computed exactly in integers: a decimal factor such as 0.35
// has no exact binary form, and doing it in floating point would move exact
// halves (650 mm must give row 182, not 183). Rows outside the 16-bit range
// are clamped into it; clipping does the rest.
#pragma once

#include <cstdint>

namespace UNTJAAR4 {

// numerator / denominator rounded half to even, clamped to 16 bits;
// denominator != 0.
std::int16_t roundedRatio(std::int64_t numerator, std::int64_t denominator);

// 410 - 0.35 mm: an amount on the millimetre charts.
std::int16_t amountRow(double mm);
// 410 - 375 D / P: a drain as a share of the precipitation; false when P is 0
// and the share is undefined.
bool percentageRow(double drain, double precipitation, std::int16_t& row);
// 406 - pixelsPerMetre * h: the top of a tree-height letter.
std::int16_t heightRow(double metres, int pixelsPerMetre);
// 410 - 0.008 C: a running total on the cumulative chart.
std::int16_t totalRow(double mm);

}  // namespace UNTJAAR4
