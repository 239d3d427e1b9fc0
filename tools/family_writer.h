// The one writer of the yearly data files: a record is 61 bytes of text,
// "TVL" and the option digit in columns 1-4, the year in 6-9, precipitation
// and the four drains right-aligned in five-column fields, each followed by
// its one-digit quality code (12-16/17, 18-22/23, ... 36-40/41), the four tree
// heights as four digits in decimetres (45-48 .. 57-60) and a line feed in
// column 61, so that a file reads as text lines. Blanks elsewhere.
// A family is the seven files torvelin.vs1 .. torvelin.vs7, one per
// year-change option; record k of a file is the year 1941 + k.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "family_limits.h"

namespace familytools {

inline constexpr int OPTIONS = 7;

// One year of one option: precipitation and drains 1-4 in mm, their quality
// codes, and the tree heights brk, eik, els, den in decimetres.
struct YearValues {
    int year = FIRST_YEAR;
    std::array<std::int32_t, 5> water{};
    std::array<int, 5> quality{};
    std::array<std::int32_t, 4> heightsDm{};
};

// The years of each option, index 0 for option 1.
using Family = std::array<std::vector<YearValues>, OPTIONS>;

// A value that does not fit its field, a folder that cannot be written, a
// file that would be overwritten: the message says which.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A rename failed after --force had replaced some files of a family: the
// message says which files are new and which are as before.
struct MixedFamilyError : WriteError {
    using WriteError::WriteError;
};

// Names of the fields in messages, and a column range as "12-16" or "17".
inline constexpr std::array<const char*, 5> WATER_NAMES = {"precipitation", "drain 1", "drain 2", "drain 3",
                                                           "drain 4"};
inline constexpr std::array<const char*, 4> HEIGHT_NAMES = {"brk", "eik", "els", "den"};
std::string columnRange(int first, int width);

// `name` in lower case (ASCII), for comparing file names without regard to case.
std::string lowerCase(std::string name);

// The 61-byte record of `values` in the file of `option` (1..7).
std::string formatRecord(const YearValues& values, int option);

// "torvelin.vs" + the option digit.
std::string familyFileName(int option);

// Formats every record first, then writes each file under a temporary name
// in `directory` and renames the seven only when all are written, so that a
// failure leaves the folder as it was (a failed rename too, except when
// `force` has already replaced files: MixedFamilyError says which). Existing family files (names compared
// without regard to case) are an error unless `force`; with `force` they are
// replaced (but never a folder or other entry that is not a file), and names
// differing from ours only in case are removed so that no stale copy can be
// opened instead. `directory` is created if missing.
void writeFamily(const std::filesystem::path& directory, const Family& family, bool force);

}  // namespace familytools
