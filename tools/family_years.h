// Twelve-month years from monthly records, for the seven year-change options.
// Option N's year Y is the twelve months from its first month: November of
// Y-1 (option 1), December of Y-1 (2), then January .. May of Y (3 .. 7); a
// year carries the label of the calendar year that holds most of its months.
// A year's water values are the sums of its months, rounded once to the
// whole mm (halves away from zero), each quality code the
// largest of its months, the tree heights those of its last month.
#pragma once

#include <vector>

#include "family_writer.h"
#include "monthly_csv.h"

namespace familytools {

// Not enough months for a family; the message names the option and months.
struct CoverageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The calendar month (1..12) on which option N's years begin, and how many
// years before the label's year it lies (1 for November and December).
int firstMonth(int option);
int yearsBefore(int option);

// The years 1941 .. 1998 of every option, as far as their twelve months are in
// `months` (consecutive months, as parseMonthlyCsv gives them). Each file
// starts at 1941, as its records are counted from there: if a 1941 is
// incomplete, that is an error. A file ends with the last complete year.
Family familyYears(const std::vector<MonthValues>& months);

// Throws CoverageError unless `months` (as for familyYears) reach the end of
// every option's year LAST_YEAR: the charts read 1941 .. LAST_YEAR of every
// file, so the builder writes no shorter family.
void requireChartedYears(const std::vector<MonthValues>& months);

}  // namespace familytools
