// Checks a family of yearly data files the way the program will read it, and
// says for each fault what the program will show.  A finding reads
//   FILE:RECORD:COLUMNS: error: what is wrong (what the program will show)
// with records counted from 1 (record n is the year 1940 + n, the n-th text
// line of the file) and "-" where a finding concerns no one record or column.
// Errors: a missing or unreadable file, a file converted to CR LF line ends
// (one finding instead of one per shifted field), a size that is not a whole
// number of 61-byte records, fewer than 58 (charts) or 24 (listing) records, a
// year column that disagrees with the record's position, a field that the
// program reads as 0 although it is neither blank nor zero, a quality code
// that is not a digit, a tree height outside 0..50 m. Warnings: a drain larger than
// the year's precipitation; a total over the years all files hold that lies
// further from the family's median than 2 % of the median precipitation
// total; two names that differ only in case where the program may open
// either.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace familytools {

enum class Severity { warning, error };

struct Finding {
    Severity severity = Severity::error;
    std::string file;     // the file's name as it stands in the folder
    std::string record;   // "12", "1-58" or "-"
    std::string columns;  // "12-16", "17" or "-"
    std::string message;
};

struct FamilyReport {
    std::vector<Finding> findings;
    int filesFound = 0;

    int count(Severity severity) const;
    // 0 clean, 1 warnings only, 2 errors.
    int exitCode() const;
};

// Checks torvelin.vs1 .. torvelin.vs7 in `directory`, names matched without
// regard to case as the program does (the exact name first, otherwise the
// byte-wise smallest match).
FamilyReport checkFamily(const std::filesystem::path& directory);

std::string formatFinding(const Finding& finding);

}  // namespace familytools
