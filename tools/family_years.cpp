// Sums monthly records into the years of the seven options (see family_years.h).
#include "family_years.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace familytools {

namespace {

// Months counted from the year 0, so that consecutive months differ by one.
long monthIndex(int year, int month) { return 12L * year + (month - 1); }

std::string nameOfMonth(long index) { return monthName(static_cast<int>(index / 12), static_cast<int>(index % 12 + 1)); }

// `units` (UNITS_PER_MM of a mm) to the whole mm, halves away from zero.
std::int64_t roundedMm(std::int64_t units) {
    const std::int64_t half = UNITS_PER_MM / 2;
    return units >= 0 ? (units + half) / UNITS_PER_MM : -((-units + half) / UNITS_PER_MM);
}

// The months' exact water values are summed first and rounded once, so that
// a year of months to 0.1 mm is off by half a millimetre at most.
YearValues sumYear(const MonthValues* first, int year) {
    YearValues values;
    values.year = year;
    for (int k = 0; k < 5; ++k) {
        std::int64_t units = 0;
        for (int m = 0; m < 12; ++m) {
            units += first[m].water[k];
            values.quality[k] = std::max(values.quality[k], first[m].quality[k]);
        }
        const std::int64_t mm = roundedMm(units);
        // Beyond the 32-bit range it cannot fit its field anyway; the writer says so.
        values.water[k] = static_cast<std::int32_t>(std::min<std::int64_t>(mm, INT32_MAX));
    }
    values.heightsDm = first[11].heightsDm;
    return values;
}

}  // namespace

int firstMonth(int option) { return (option + 9) % 12 + 1; }
int yearsBefore(int option) { return option <= 2 ? 1 : 0; }

Family familyYears(const std::vector<MonthValues>& months) {
    if (months.empty()) throw CoverageError("the monthly record has no months");
    const long first = monthIndex(months.front().year, months.front().month);
    const long last = first + static_cast<long>(months.size()) - 1;
    Family family;
    for (int option = 1; option <= OPTIONS; ++option) {
        for (int year = FIRST_YEAR; year <= LAST_YEAR; ++year) {
            const long start = monthIndex(year - yearsBefore(option), firstMonth(option));
            const bool complete = start >= first && start + 11 <= last;
            if (!complete && year == FIRST_YEAR) {
                throw CoverageError("option " + std::to_string(option) + " needs the months " + nameOfMonth(start) +
                                    " .. " + nameOfMonth(start + 11) + " for its year 1941; the monthly record has " +
                                    nameOfMonth(first) + " .. " + nameOfMonth(last) + ": add the months from " +
                                    nameOfMonth(start));
            }
            if (!complete) break;
            family[option - 1].push_back(sumYear(&months[static_cast<std::size_t>(start - first)], year));
        }
    }
    return family;
}

void requireChartedYears(const std::vector<MonthValues>& months) {
    if (months.empty()) throw CoverageError("the monthly record has no months");
    const long first = monthIndex(months.front().year, months.front().month);
    const long last = first + static_cast<long>(months.size()) - 1;
    for (int option = OPTIONS; option >= 1; --option) {
        const long end = monthIndex(LAST_YEAR - yearsBefore(option), firstMonth(option)) + 11;
        if (end <= last) continue;
        throw CoverageError("the monthly record ends with " + nameOfMonth(last) + ", but the charts need every year " +
                            std::to_string(FIRST_YEAR) + "-" + std::to_string(LAST_YEAR) + " and option " +
                            std::to_string(option) + "'s year " + std::to_string(LAST_YEAR) + " ends with " +
                            nameOfMonth(end) + ": add the months up to " + nameOfMonth(end));
    }
}

}  // namespace familytools
