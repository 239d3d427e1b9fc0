// Rows of the yearly charts. The charts define a row as a decimal formula of
// a value, rounded to the nearest integer with an exact half going to the
// even neighbour. The values are whole millimetres or tenths of a metre, so
// each formula is computed exactly in integers: a decimal factor such as 0.35
// has no exact binary form, and doing it in floating point would move exact
// halves (650 mm must give row 182, not 183). Rows outside the 16-bit range
// are clamped into it; clipping does the rest.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Defined here, so that where a formula's denominator is a constant (all but
// the percentage row's) the division compiles to a multiplication.
namespace UNTJAAR4 {

namespace rows_detail {
// The table values are whole numbers of their unit (mm, or tenths of a
// metre); anything a field can hold fits far inside this bound.
constexpr double VALUE_LIMIT = 1e12;

inline std::int64_t wholeUnits(double value) {
    if (!(value == value)) return 0;  // NaN never arises from a field; be safe
    if (value > VALUE_LIMIT) return static_cast<std::int64_t>(VALUE_LIMIT);
    if (value < -VALUE_LIMIT) return -static_cast<std::int64_t>(VALUE_LIMIT);
    return std::llround(value);
}
}  // namespace rows_detail

// numerator / denominator rounded half to even, clamped to 16 bits;
// denominator != 0.
inline std::int16_t roundedRatio(std::int64_t numerator, std::int64_t denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) {  // floor division
        quotient -= 1;
        remainder += denominator;
    }
    const std::int64_t twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && (quotient & 1) != 0)) quotient += 1;
    if (quotient > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
    if (quotient < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(quotient);
}

// A chart's vertical scale: `pixels` rows for every `units` of its value.
// The frame's grid and labels and the rows of the lines both come from it.
struct RowScale {
    std::int64_t pixels;
    std::int64_t units;
    // The rows that `amount` units span; exact for a grid step.
    constexpr int rowsFor(std::int64_t amount) const { return static_cast<int>(pixels * amount / units); }
};

// The time axis, the row of the value 0 (the charts' frames draw it there).
inline constexpr std::int16_t AXIS_ROW = 410;
// The millimetre charts (drains, evaporation): 70 rows per 200 mm.
inline constexpr RowScale AMOUNT_SCALE{70, 200};
// The percentage chart: 375 rows for 100 %.
inline constexpr RowScale PERCENT_SCALE{375, 100};
// The cumulative chart: 8 rows per metre (1000 mm).
inline constexpr RowScale TOTAL_SCALE{8, 1000};

// 410 - 0.35 mm: an amount on the millimetre charts.
inline std::int16_t amountRow(double mm) {
    return roundedRatio(AXIS_ROW * AMOUNT_SCALE.units - AMOUNT_SCALE.pixels * rows_detail::wholeUnits(mm),
                        AMOUNT_SCALE.units);
}

// 410 - 375 D / P: a drain as a share of the precipitation; false when P is 0
// and the share is undefined.
inline bool percentageRow(double drain, double precipitation, std::int16_t& row) {
    const std::int64_t p = rows_detail::wholeUnits(precipitation);
    if (p == 0) return false;
    // The percentage is 100 D / P.
    row = roundedRatio(AXIS_ROW * PERCENT_SCALE.units * p - PERCENT_SCALE.pixels * 100 * rows_detail::wholeUnits(drain),
                       PERCENT_SCALE.units * p);
    return true;
}

// 406 - pixelsPerMetre * h: the top of a tree-height letter.
inline std::int16_t heightRow(double metres, int pixelsPerMetre) {
    return roundedRatio(4060 - pixelsPerMetre * rows_detail::wholeUnits(metres * 10), 10);
}

// 410 - 0.008 C: a running total on the cumulative chart.
inline std::int16_t totalRow(double mm) {
    return roundedRatio(AXIS_ROW * TOTAL_SCALE.units - TOTAL_SCALE.pixels * rows_detail::wholeUnits(mm),
                        TOTAL_SCALE.units);
}

}  // namespace UNTJAAR4
