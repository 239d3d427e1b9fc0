// The plausibility of a family's years, for torvelin-check: a year whose
// precipitation, or drain of a lysimeter without trees, lies far from the
// family's own spread is named in a warning, as a typing error in the monthly
// records shows up (a 600 mm July). The spread of each series is taken over
// every year of every file: its median m and median absolute deviation d. A
// year is odd beyond m - 5 d .. m + 5 d, with d at least 5 % of the median
// precipitation (and 1 mm), so that a family of nearly equal years is not
// flagged for a few millimetres; a series of fewer than 10 years is not
// judged. The drains of the two woods (lysimeters 3
// and 4) are not judged so: they fall for decades as the trees grow, and
// their early years lie beyond any spread of the whole. One finding per year
// and series, in torvelin.vs3 (the calendar years) where the year is odd
// there, the other files where it is odd named in it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "family_check.h"

namespace familytools {

// The water values of one file's whole records, as the program reads them;
// nothing where a field does not read as a number.
struct FileWater {
    int option = 0;
    std::string file;
    std::vector<std::array<std::optional<std::int32_t>, 5>> water;
};

void warnOfOddYears(const std::vector<FileWater>& files, std::vector<Finding>& findings);

double median(std::vector<double> values);

// "792 mm", rounded to the whole mm.
std::string wholeMm(double value);

}  // namespace familytools
