// Small data files for tests: records in the exact 61-byte layout, written
// into scratch folders.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "scratch_folder.h"

namespace testing_support {

struct YearRecord {
    int year = 1941;
    std::int32_t precipitation = 0;          // mm, columns 12-16
    std::array<std::int32_t, 4> drains{};    // mm, columns 18-22, 24-28, 30-34, 36-40
    std::array<int, 5> quality{};            // columns 17, 23, 29, 35, 41
    std::array<int, 4> heightsDm{};          // decimetres, columns 45-48 .. 57-60
};

// "TVL" + tag digit, the year, the values right-aligned in their fields, the
// quality digits, the heights as four digits, and a line feed in column 61.
std::string formatRecord(const YearRecord& record, char tag = '3');

// A 61-byte record whose columns start..start+text.size()-1 (from 1) are
// replaced by `text` in an otherwise valid record.
std::string withColumns(std::string record, int start, std::string_view text);

void writeBytes(const std::filesystem::path& file, std::string_view bytes);

// Writes torvelin.vs1 .. torvelin.vs7 into `directory`, each with `records`
// records for the years 1941 on, record of year y of option k from `make`.
void writeFamily(const std::filesystem::path& directory, int records,
                 const std::function<YearRecord(int option, int year)>& make);

// A new scratch folder holding the family of `records` years written by `make`.
ScratchFolder scratchFamily(const std::function<YearRecord(int option, int year)>& make,
                            int records = 58);

}  // namespace testing_support
