// The one table of limits of the data keeper's tools. torvelin-build refuses
// what lies outside them, torvelin-check calls it an error, and the page reads
// no more than they allow, so that every family the builder writes is one the
// checker passes and the program charts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace familytools {

// A family file: 61-byte records, record k the year FIRST_YEAR + k.
inline constexpr std::size_t RECORD_LENGTH = 61;
inline constexpr int FIRST_YEAR = 1941;
// The charts read the years 1941 .. 1998 of every file, the listing a page
// of 24 records; fewer end the program with run-time error 100.
inline constexpr int LAST_YEAR = 1998;
inline constexpr int CHART_RECORDS = LAST_YEAR - FIRST_YEAR + 1;
inline constexpr int LISTING_RECORDS = 24;

// The year column has four digits, so a family file holds 1941 .. 9999 at
// most; a larger file is refused unread, by its size.
inline constexpr std::size_t MAX_RECORDS = 9999 - FIRST_YEAR + 1;
inline constexpr std::size_t MAX_FILE_BYTES = MAX_RECORDS * RECORD_LENGTH;

// A year's precipitation or drain fills a five-column field, and so does
// each of its months.
inline constexpr std::int32_t MAX_WATER_MM = 99999;
// A quality code is one digit.
inline constexpr int MAX_QUALITY = 9;
// Tree heights in decimetres: the charts draw 0 .. 50 m.
inline constexpr std::int32_t MAX_HEIGHT_DM = 500;

// Monthly records of 1940-11 .. 1999-04, the months a family needs, take
// some 30 KB; an input larger than this is no station's monthly record (a
// device, a wrong file) and is refused before more of it is held in memory.
inline constexpr std::size_t MAX_MONTHLY_BYTES = 1024 * 1024;

// The checker lists at most this many findings of one file, and the page as
// many lines of each of its own lists; the rest are counted on one line.
inline constexpr int LISTED_PER_FILE = 100;

}  // namespace familytools
