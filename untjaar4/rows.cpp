#include "untjaar4/rows.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace UNTJAAR4 {

namespace {
// The table values are whole numbers of their unit (mm, or tenths of a
// metre); anything a field can hold fits far inside this bound.
constexpr double VALUE_LIMIT = 1e12;

std::int64_t wholeUnits(double value) {
    if (!(value == value)) return 0;  // NaN never arises from a field; be safe
    if (value > VALUE_LIMIT) return static_cast<std::int64_t>(VALUE_LIMIT);
    if (value < -VALUE_LIMIT) return -static_cast<std::int64_t>(VALUE_LIMIT);
    return std::llround(value);
}
}  // namespace

std::int16_t roundedRatio(std::int64_t numerator, std::int64_t denominator) {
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

std::int16_t amountRow(double mm) { return roundedRatio(41000 - 35 * wholeUnits(mm), 100); }

bool percentageRow(double drain, double precipitation, std::int16_t& row) {
    const std::int64_t p = wholeUnits(precipitation);
    if (p == 0) return false;
    row = roundedRatio(410 * p - 375 * wholeUnits(drain), p);
    return true;
}

std::int16_t heightRow(double metres, int pixelsPerMetre) {
    return roundedRatio(4060 - pixelsPerMetre * wholeUnits(metres * 10), 10);
}

std::int16_t totalRow(double mm) { return roundedRatio(410000 - 8 * wholeUnits(mm), 1000); }

}  // namespace UNTJAAR4
