// Monthly records as CSV text: a header line, then one line per month,
//   year,month,precipitation,drain1,drain2,drain3,drain4,
//   q_precipitation,q_drain1,q_drain2,q_drain3,q_drain4,height1,height2,height3,height4
// (one line in the file). Water values are whole mm, quality codes one
// digit, tree heights (brk, eik, els, den) whole decimetres, each within the
// limits of family_limits.h.
// The months must follow each other without a gap. Blanks around a field, a
// carriage return at a line's end, empty lines and a UTF-8 byte-order mark
// at the start are allowed.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace familytools {

inline constexpr std::string_view MONTHLY_HEADER =
    "year,month,precipitation,drain1,drain2,drain3,drain4,"
    "q_precipitation,q_drain1,q_drain2,q_drain3,q_drain4,height1,height2,height3,height4";

struct MonthValues {
    int year = 0;
    int month = 1;                            // 1..12
    std::array<std::int32_t, 5> water{};      // precipitation, drains 1-4, mm
    std::array<int, 5> quality{};             // their quality codes 0..9
    std::array<std::int32_t, 4> heightsDm{};  // brk, eik, els, den, decimetres
};

// A line that is not a valid monthly record; what() is "SOURCE:LINE: why".
struct CsvError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every month of `text`, in order; `source` names the text in messages.
std::vector<MonthValues> parseMonthlyCsv(std::string_view text, const std::string& source);

// "1941-03".
std::string monthName(int year, int month);

// One data line (without the line feed) that parseMonthlyCsv reads back.
std::string formatMonthlyLine(const MonthValues& month);

}  // namespace familytools
