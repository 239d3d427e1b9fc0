// Checks a family of yearly data files the way the program will read it, and
// says for each fault what the program will show.  A finding reads
//   FILE:RECORD:COLUMNS: error: what is wrong (what the program will show)
// with records counted from 1 (record n is the year 1940 + n, the n-th text
// line of the file) and "-" where a finding concerns no one record or column.
// Errors: a missing or unreadable file (with the reason), a file converted
// to CR LF line ends (one finding instead of one per shifted field), a size
// that is not a whole number of 61-byte records, fewer than 58 (charts) or 24
// (listing) records, a year column that disagrees with the record's
// position, a field that the program reads as 0 although it is neither blank
// nor zero, a quality code that is not a digit, a tree height outside
// 0..50 m. Warnings: a drain larger than the year's precipitation; a total
// over the years all files hold that lies further from the family's median
// than 2 % of the median precipitation total; a year far from the family's
// spread (family_odd_years.h). Two names that differ only in case are an
// error when they are two files: "TORVELIN.VS3", the name the program opens
// at start-up, beside "torvelin.vs3", which it opens for "1jan" (both are
// checked), or a name the program never opens beside the one it does. A file
// larger than the 8059 records of the years 1941-9999 is refused unread;
// anything that is not a regular file is not read (a FIFO, a device). Each
// file lists at most 100 findings; the rest are counted on one line.
#pragma once

#include <cstddef>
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

// The findings of one file beyond those listed, counted.
struct Unlisted {
    std::string file;
    int errors = 0;
    int warnings = 0;
    std::size_t after = 0;  // listed after this many of the report's findings
};

struct FamilyReport {
    std::vector<Finding> findings;  // the listed findings
    std::vector<Unlisted> unlisted;
    int filesFound = 0;

    // Findings listed and unlisted.
    int count(Severity severity) const;
    // 0 clean, 1 warnings only, 2 errors.
    int exitCode() const;
};

// Checks torvelin.vs1 .. torvelin.vs7 in `directory`, names matched without
// regard to case as the program does (the exact name first, otherwise the
// byte-wise smallest match).
FamilyReport checkFamily(const std::filesystem::path& directory);

std::string formatFinding(const Finding& finding);
// "FILE:-:-: ... and N more (E errors, W warnings), not listed".
std::string formatUnlisted(const Unlisted& file);

// The report's lines in order: the findings, each file's unlisted count
// after its last listed finding.
std::vector<std::string> reportLines(const FamilyReport& report);

}  // namespace familytools
