// Checks a family of yearly data files (see family_check.h). Fields are read
// with the program's own field reader, UNTJAAR0::readNumber.
#include "family_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "bounded_read.h"
#include "family_limits.h"
#include "family_odd_years.h"
#include "family_writer.h"
#include "message_text.h"
#include "untjaar0.h"

namespace familytools {

namespace fs = std::filesystem;

namespace {

constexpr double TOTAL_TOLERANCE = 0.02;  // of the median precipitation total

const std::array<const char*, 7> OPTION_LABELS = {"1nov", "1dec", "1jan", "1feb", "1mar", "1apr", "1may"};
constexpr std::string_view STARTUP_NAME = "TORVELIN.VS3";

// The name the program opens for `wanted`: the exact name if present,
// otherwise the byte-wise smallest one equal to it without regard to case.
std::optional<std::string> resolve(const std::vector<std::string>& names, std::string_view wanted) {
    if (std::find(names.begin(), names.end(), wanted) != names.end()) return std::string(wanted);
    for (const std::string& name : names) {  // names are sorted
        if (lowerCase(name) == lowerCase(std::string(wanted))) return name;
    }
    return std::nullopt;
}

bool isFamilyName(const std::string& name) {
    const std::string lower = lowerCase(name);
    for (int option = 1; option <= OPTIONS; ++option) {
        if (lower == familyFileName(option)) return true;
    }
    return false;
}

// Whether two names in `directory` are one file (the same name, or links).
bool sameFile(const fs::path& directory, const std::string& a, const std::string& b) {
    std::error_code failure;
    return a == b || fs::equivalent(directory / a, directory / b, failure);
}

bool isBlank(std::string_view field) {
    return std::all_of(field.begin(), field.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string metres(std::int32_t decimetres) {
    const std::int32_t magnitude = decimetres < 0 ? -decimetres : decimetres;
    // Appended, not "-" + std::to_string(...): GCC 12 warns falsely of that.
    std::string text = decimetres < 0 ? "-" : "";
    text += std::to_string(magnitude / 10);
    text += '.';
    text += std::to_string(magnitude % 10);
    return text + " m";
}

// The findings of one file and the five water values of each whole record.
// The first LISTED_PER_FILE findings are kept, the rest only counted.
class FileCheck {
public:
    FileCheck(std::string file, FamilyReport& family) : file_(std::move(file)), family_(family) {
        unlisted_.file = file_;
    }

    void report(Severity severity, const std::string& record, const std::string& columns, const std::string& message) {
        if (listed_ < LISTED_PER_FILE) {
            family_.findings.push_back({severity, file_, record, columns, message});
            ++listed_;
        } else {
            ++(severity == Severity::error ? unlisted_.errors : unlisted_.warnings);
        }
    }

    // Adds the count of the findings not listed, if any, to the report.
    void finish() {
        if (unlisted_.errors + unlisted_.warnings == 0) return;
        unlisted_.after = family_.findings.size();
        family_.unlisted.push_back(unlisted_);
    }

    // A numeric field: its value, or nothing (with an error) when the program
    // would read a non-blank field as 0.
    std::optional<std::int32_t> number(std::string_view record, int recordNumber, int first, int width) {
        const std::string_view field = record.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width));
        std::int16_t code = 0;
        const std::int32_t value = UNTJAAR0::readNumber(field, code);
        if (code == 0) return value;
        if (!isBlank(field)) {
            report(Severity::error, std::to_string(recordNumber), columnRange(first, width),
                   quotedField(field) + " is not a right-aligned number (the program shows 0)");
        }
        return std::nullopt;
    }

    // Checks record `index` (from 0) and returns its water values as the
    // program loads them, nothing for a field that does not read as a number.
    std::array<std::optional<std::int32_t>, 5> checkRecord(std::string_view record, int index) {
        const int recordNumber = index + 1;
        const std::string at = std::to_string(recordNumber);
        const int year = FIRST_YEAR + index;

        const std::string_view yearField = record.substr(5, 4);
        std::int16_t code = 0;
        if (UNTJAAR0::readNumber(yearField, code) != year || code != 0) {
            report(Severity::error, at, "6-9",
                   "year column says " + quotedField(yearField) + ", but record " + at + " is the year " +
                       std::to_string(year) + " (the program shows its data as " + std::to_string(year) + ")");
        }

        std::array<std::optional<std::int32_t>, 5> water{};
        for (int g = 1; g <= 5; ++g) {
            water[g - 1] = number(record, recordNumber, 6 * g + 6, 5);
            const char quality = record[static_cast<std::size_t>(6 * g + 10)];
            if (quality < '0' || quality > '9') {
                report(Severity::error, at, std::to_string(6 * g + 11),
                       std::string("quality code of ") + WATER_NAMES[g - 1] + " " + quotedField(std::string(1, quality)) +
                           " is not a digit (the program takes it as 0)");
            }
        }
        for (int t = 1; t <= 4; ++t) {
            const std::optional<std::int32_t> height = number(record, recordNumber, 4 * t + 41, 4);
            if (height && (*height < 0 || *height > MAX_HEIGHT_DM)) {
                report(Severity::error, at, columnRange(4 * t + 41, 4),
                       std::string("tree height ") + HEIGHT_NAMES[t - 1] + " " + metres(*height) +
                           " is outside 0..50 m (the charts take it as " + metres(*height) + ")");
            }
        }
        for (int lysimeter = 1; lysimeter <= 4; ++lysimeter) {
            if (water[0] && water[lysimeter] && *water[lysimeter] > *water[0]) {
                report(Severity::warning, at, columnRange(6 * lysimeter + 12, 5),
                       std::string(WATER_NAMES[lysimeter]) + " " + std::to_string(*water[lysimeter]) +
                           " mm is larger than the precipitation " + std::to_string(*water[0]) +
                           " mm (the charts show a negative evaporation)");
            }
        }
        return water;
    }

private:
    std::string file_;
    FamilyReport& family_;
    int listed_ = 0;
    Unlisted unlisted_;
};


// What choosing the file's date, or for the start-up file starting the
// program, ends with.
std::string consequence(int option, bool startup, const std::string& what) {
    return startup ? "(the program does not start: " + what + ")"
                   : std::string("(choosing \"") + OPTION_LABELS[option - 1] + "\" ends the program with " + what + ")";
}

// Whether the file is a family file whose line ends were converted to CR LF
// (a checkout with core.autocrlf, a Windows editor): with each CR LF back to
// LF it holds whole records that all end in a line feed.
bool convertedToCrLf(std::string_view bytes) {
    if (bytes.find("\r\n") == std::string_view::npos) return false;
    std::string restored;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) restored += bytes[i];
    }
    if (restored.size() % RECORD_LENGTH != 0) return false;
    for (std::size_t end = RECORD_LENGTH - 1; end < restored.size(); end += RECORD_LENGTH) {
        if (restored[end] != '\n') return false;
    }
    return true;
}

// The findings of checkFile and the file's water values.
std::optional<FileWater> checkBytes(const fs::path& directory, const std::string& name, int option, bool startup,
                                   FileCheck& check) {
    const BoundedRead read = readFileBounded(directory / name, MAX_FILE_BYTES, true);
    if (read.status == ReadStatus::tooLarge) {
        check.report(Severity::error, "-", "-",
                     "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes, the " + std::to_string(MAX_RECORDS) +
                         " records of the years 1941-9999 that the four-digit year column can name: not checked");
        return std::nullopt;
    }
    if (read.status != ReadStatus::ok) {
        check.report(Severity::error, "-", "-",
                     "cannot be read: " + unreadableReason(read) + " " + consequence(option, startup, "a run-time error"));
        return std::nullopt;
    }
    const std::string& bytes = read.bytes;
    // One finding names the cause instead of one for every field it shifts.
    if (convertedToCrLf(bytes)) {
        check.report(Severity::error, "-", "-",
                     "records end in CR LF: the file was converted to Windows line ends (the program reads every "
                     "record after the first out of line and charts garbage); rebuild it: torvelin-build --force "
                     "MONTHLY.csv DIR");
        return std::nullopt;
    }
    const int records = static_cast<int>(bytes.size() / RECORD_LENGTH);
    const std::size_t rest = bytes.size() % RECORD_LENGTH;
    if (rest != 0) {
        check.report(Severity::error, std::to_string(records + 1), columnRange(1, static_cast<int>(rest)),
                     std::to_string(bytes.size()) + " bytes are not a whole number of 61-byte records: " +
                         std::to_string(rest) + " bytes after record " + std::to_string(records) +
                         " (never shown: the program reads whole records only)");
    }
    if (records < LISTING_RECORDS) {
        check.report(Severity::error, "-", "-",
                     std::to_string(records) + " records, the listing needs 24 and the charts 58 "
                     "(the listing and the charts end with run-time error 100)");
    } else if (records < CHART_RECORDS) {
        check.report(Severity::error, "-", "-",
                     std::to_string(records) + " records, the charts need 58 for 1941-1998 "
                     "(the charts end with run-time error 100)");
    }
    FileWater data{option, name, {}};
    const std::string_view all(bytes);
    for (int k = 0; k < records; ++k) {
        data.water.push_back(check.checkRecord(all.substr(RECORD_LENGTH * static_cast<std::size_t>(k), RECORD_LENGTH), k));
    }
    return data;
}

// Checks `name`, the file of `option` that the program opens at start-up
// (`startup`) or when the option is chosen.
std::optional<FileWater> checkFile(const fs::path& directory, const std::string& name, int option, bool startup,
                                  FamilyReport& family) {
    FileCheck check(name, family);
    std::optional<FileWater> data = checkBytes(directory, name, option, startup, check);
    check.finish();
    return data;
}

// Totals over the years every file holds, against the family's median.
void compareTotals(const std::vector<FileWater>& files, std::vector<Finding>& findings) {
    if (files.size() < 2) return;
    std::size_t common = files.front().water.size();
    for (const FileWater& file : files) common = std::min(common, file.water.size());
    if (common == 0) return;

    std::vector<std::array<double, 5>> totals;
    for (const FileWater& file : files) {
        std::array<double, 5> total{};
        for (std::size_t k = 0; k < common; ++k) {
            for (int g = 0; g < 5; ++g) total[g] += file.water[k][g].value_or(0);
        }
        totals.push_back(total);
    }
    std::array<double, 5> medians{};
    for (int g = 0; g < 5; ++g) {
        std::vector<double> column;
        for (const auto& total : totals) column.push_back(total[g]);
        medians[g] = median(column);
    }
    const double tolerance = TOTAL_TOLERANCE * medians[0];
    const std::string years = std::to_string(FIRST_YEAR) + "-" + std::to_string(FIRST_YEAR - 1 + static_cast<int>(common));
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (int g = 0; g < 5; ++g) {
            if (std::abs(totals[i][g] - medians[g]) <= tolerance) continue;
            findings.push_back({Severity::warning, files[i].file, "1-" + std::to_string(common),
                                columnRange(6 * g + 12, 5),
                                std::string(WATER_NAMES[g]) + " total " + years + " is " + wholeMm(totals[i][g]) +
                                    ", the family's median " + wholeMm(medians[g]) +
                                    ": further apart than 2 % of the precipitation total, " + wholeMm(tolerance) +
                                    " (\"" + OPTION_LABELS[files[i].option - 1] +
                                    "\" shows other amounts than the other dates)"});
        }
    }
}

}  // namespace

int FamilyReport::count(Severity severity) const {
    int total = static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                               [severity](const Finding& f) { return f.severity == severity; }));
    for (const Unlisted& file : unlisted) total += severity == Severity::error ? file.errors : file.warnings;
    return total;
}

int FamilyReport::exitCode() const {
    if (count(Severity::error) > 0) return 2;
    return count(Severity::warning) > 0 ? 1 : 0;
}

FamilyReport checkFamily(const fs::path& directory) {
    FamilyReport report;
    // Only the names of family files are kept, so that a folder of any size
    // costs no more memory than the 1024 spellings of each of the seven.
    std::vector<std::string> names;
    std::error_code failure;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, failure)) {
        std::string name = entry.path().filename().string();
        if (isFamilyName(name)) names.push_back(std::move(name));
    }
    if (failure) {
        report.findings.push_back({Severity::error, escapedName(directory.string()), "-", "-",
                                   "cannot read the folder: " + failure.message()});
        return report;
    }
    std::sort(names.begin(), names.end());

    std::vector<FileWater> files;
    for (int option = 1; option <= OPTIONS; ++option) {
        const std::string wanted = familyFileName(option);
        const std::optional<std::string> name = resolve(names, wanted);
        if (!name) {
            report.findings.push_back({Severity::error, wanted, "-", "-",
                                       "missing " + consequence(option, option == 3, "run-time error 2")});
            continue;
        }
        ++report.filesFound;
        // The files the program opens for this date: at start-up and once the
        // date is chosen, which for "1jan" may be two files under two names.
        std::vector<std::string> opened = {*name};
        if (option == 3) {
            const std::string startup = resolve(names, STARTUP_NAME).value_or(*name);
            if (!sameFile(directory, startup, *name)) {
                report.findings.push_back({Severity::error, startup, "-", "-",
                                           "another file than " + *name + " for \"1jan\": the program starts with " +
                                               startup + " and shows " + *name +
                                               " once \"1jan\" is chosen; keep one of the two"});
                checkFile(directory, startup, option, true, report);
                opened.push_back(startup);
            }
        }
        for (const std::string& other : names) {
            if (lowerCase(other) != wanted) continue;
            if (std::any_of(opened.begin(), opened.end(),
                            [&](const std::string& used) { return sameFile(directory, other, used); })) {
                continue;
            }
            report.findings.push_back({Severity::error, other, "-", "-",
                                       "another file than " + *name + " for \"" + OPTION_LABELS[option - 1] +
                                           "\": the program opens " + *name + " and never this one; keep one of the two"});
        }
        if (std::optional<FileWater> data = checkFile(directory, *name, option, option == 3 && opened.size() == 1, report)) {
            files.push_back(std::move(*data));
        }
    }
    compareTotals(files, report.findings);
    warnOfOddYears(files, report.findings);
    return report;
}

std::string formatFinding(const Finding& finding) {
    return finding.file + ":" + finding.record + ":" + finding.columns + ": " +
           (finding.severity == Severity::error ? "error: " : "warning: ") + finding.message;
}

std::string formatUnlisted(const Unlisted& file) {
    return file.file + ":-:-: ... and " + std::to_string(file.errors + file.warnings) + " more (" +
           std::to_string(file.errors) + " errors, " + std::to_string(file.warnings) + " warnings), not listed";
}

std::vector<std::string> reportLines(const FamilyReport& report) {
    std::vector<std::string> lines;
    auto unlisted = report.unlisted.begin();
    for (std::size_t i = 0; i <= report.findings.size(); ++i) {
        for (; unlisted != report.unlisted.end() && unlisted->after == i; ++unlisted) lines.push_back(formatUnlisted(*unlisted));
        if (i < report.findings.size()) lines.push_back(formatFinding(report.findings[i]));
    }
    return lines;
}

}  // namespace familytools
