// Monthly records as CSV text, as spreadsheets save them: a header line,
// then one line per month,
//   year,month,precipitation,drain1,drain2,drain3,drain4,
//   q_precipitation,q_drain1,q_drain2,q_drain3,q_drain4,height1,height2,height3,height4
// (one line in the file). The header line sets the separator, ',' or ';'.
// Fields may be in double quotes (RFC 4180). Water values are millimetres
// with a decimal point, or with ';' as the separator a decimal comma too;
// quality codes one digit, tree heights (brk, eik, els, den) whole
// decimetres, each within the limits of family_limits.h. The months must
// follow each other without a gap. Blanks around a field, CR LF line ends,
// empty lines, rows of empty cells and a UTF-8 byte-order mark at the start
// are allowed.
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

// Monthly water values are held exactly, in billionths of a millimetre: a
// decimal of up to nine places sums without a rounding error.
inline constexpr std::int64_t UNITS_PER_MM = 1000000000;
inline constexpr int MAX_DECIMALS = 9;

struct MonthValues {
    int year = 0;
    int month = 1;                        // 1..12
    std::array<std::int64_t, 5> water{};  // precipitation, drains 1-4, in UNITS_PER_MM of a mm
    std::array<int, 5> quality{};         // their quality codes 0..9
    std::array<std::int32_t, 4> heightsDm{};  // brk, eik, els, den, decimetres
};

// A line that is not a valid monthly record; what() is "SOURCE:LINE: what
// was found: what to do", its outside text escaped.
struct CsvError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every month of `text`, in order; `source` names the text in messages.
std::vector<MonthValues> parseMonthlyCsv(std::string_view text, const std::string& source);

// "1941-03".
std::string monthName(int year, int month);

// One data line (without the line feed) that parseMonthlyCsv reads back,
// comma-separated, water values with a decimal point where they have
// decimals.
std::string formatMonthlyLine(const MonthValues& month);

}  // namespace familytools
