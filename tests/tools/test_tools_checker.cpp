// torvelin-check: every kind of finding on a small fixture family.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "family_check.h"
#include "fixtures.h"
#include "tool_runner.h"

namespace {

namespace fs = std::filesystem;
using testing_support::YearRecord;

// 58 years of 800 mm precipitation, drains 400, 300, 200 and 100 mm, quality
// codes 0 and tree heights 1.0, 2.0, 3.0 and 4.0 m in every file.
testing_support::ScratchFolder cleanFamily(int records = 58) {
    testing_support::ScratchFolder directory;
    testing_support::writeFamily(directory.path(), records, [](int, int year) {
        YearRecord record;
        record.year = year;
        record.precipitation = 800;
        record.drains = {400, 300, 200, 100};
        record.heightsDm = {10, 20, 30, 40};
        return record;
    });
    return directory;
}

std::string fileOf(int option) { return "torvelin.vs" + std::to_string(option); }

// Replaces columns first.. of record `record` (from 1) of `file`.
void patch(const fs::path& file, int record, int first, const std::string& text) {
    std::string bytes = tooltest::readFile(file);
    bytes.replace(61 * static_cast<std::size_t>(record - 1) + first - 1, text.size(), text);
    testing_support::writeBytes(file, bytes);
}

void keepRecords(const fs::path& file, int records) {
    testing_support::writeBytes(file, tooltest::readFile(file).substr(0, 61 * static_cast<std::size_t>(records)));
}

std::vector<std::string> findings(const fs::path& directory) {
    std::vector<std::string> lines;
    for (const auto& finding : familytools::checkFamily(directory).findings) lines.push_back(familytools::formatFinding(finding));
    return lines;
}

using Lines = std::vector<std::string>;

TEST(FamilyChecker, FindsNothingInACleanFamily) {
    const auto report = familytools::checkFamily(cleanFamily().path());
    EXPECT_TRUE(report.findings.empty());
    EXPECT_EQ(report.filesFound, 7);
    EXPECT_EQ(report.exitCode(), 0);
}

TEST(FamilyChecker, ReportsEachFaultOfARecordAtItsColumns) {
    struct Case {
        int record, column;
        std::string text;
        Lines expected;
    };
    const std::string at = "torvelin.vs2:";
    const std::vector<Case> cases = {
        // Fields the program reads as 0 although they are neither blank nor 0.
        {5, 12, "12   ", {at + "5:12-16: error: '12   ' is not a right-aligned number (the program shows 0)"}},
        {6, 18, " 1 2 ", {at + "6:18-22: error: ' 1 2 ' is not a right-aligned number (the program shows 0)"}},
        {7, 24, "ab\tcd", {at + "7:24-28: error: 'ab\\x09cd' is not a right-aligned number (the program shows 0)"}},
        {7, 36, "   - ", {at + "7:36-40: error: '   - ' is not a right-aligned number (the program shows 0)"}},
        {8, 45, "12 a", {at + "8:45-48: error: '12 a' is not a right-aligned number (the program shows 0)"}},
        // Fields the program reads as they stand.
        {5, 12, "     ", {}},
        {5, 18, "00400", {}},
        {5, 36, "   -5", {}},
        {5, 30, "$00C8", {}},
        {5, 57, "   0", {}},
        // Quality codes.
        {9, 23, "x", {at + "9:23: error: quality code of drain 1 'x' is not a digit (the program takes it as 0)"}},
        {9, 41, " ", {at + "9:41: error: quality code of drain 4 ' ' is not a digit (the program takes it as 0)"}},
        {9, 17, "7", {}},
        // The year column against the record's position.
        {10, 6, "1951",
         {at + "10:6-9: error: year column says '1951', but record 10 is the year 1950 (the program shows its data as "
               "1950)"}},
        {10, 6, "195 ",
         {at + "10:6-9: error: year column says '195 ', but record 10 is the year 1950 (the program shows its data as "
               "1950)"}},
        // Tree heights: 0 .. 50 m.
        {11, 49, "0501",
         {at + "11:49-52: error: tree height eik 50.1 m is outside 0..50 m (the charts take it as 50.1 m)"}},
        {11, 57, "  -1",
         {at + "11:57-60: error: tree height den -0.1 m is outside 0..50 m (the charts take it as -0.1 m)"}},
        {11, 49, "0500", {}},
        // A drain above the precipitation.
        {12, 30, "  801",
         {at + "12:30-34: warning: drain 3 801 mm is larger than the precipitation 800 mm (the charts show a negative "
               "evaporation)"}},
        {12, 30, "  800", {}},
    };
    for (const Case& c : cases) {
        const auto family = cleanFamily();
        patch(family / "torvelin.vs2", c.record, c.column, c.text);
        EXPECT_EQ(findings(family.path()), c.expected) << "'" << c.text << "' at record " << c.record << ", column " << c.column;
    }
}

TEST(FamilyChecker, ReportsMissingUnreadableAndMisSizedFiles) {
    struct Case {
        std::string what;
        std::function<void(const fs::path&)> damage;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"missing 1mar", [](const fs::path& f) { fs::remove(f / "torvelin.vs5"); },
         {"torvelin.vs5:-:-: error: missing (choosing \"1mar\" ends the program with run-time error 2)"}},
        {"missing start-up file", [](const fs::path& f) { fs::remove(f / "torvelin.vs3"); },
         {"torvelin.vs3:-:-: error: missing (the program does not start: run-time error 2)"}},
        {"a folder", [](const fs::path& f) { fs::remove(f / "torvelin.vs6"); fs::create_directory(f / "torvelin.vs6"); },
         {"torvelin.vs6:-:-: error: cannot be read: a folder, not a file (choosing \"1apr\" ends the program with a "
          "run-time error)"}},
        {"12 bytes more",
         [](const fs::path& f) {
             testing_support::writeBytes(f / "torvelin.vs2", tooltest::readFile(f / "torvelin.vs2") + "TVL2 1999   ");
         },
         {"torvelin.vs2:59:1-12: error: 3550 bytes are not a whole number of 61-byte records: 12 bytes after record 58 "
          "(never shown: the program reads whole records only)"}},
        {"57 records", [](const fs::path& f) { keepRecords(f / "torvelin.vs4", 57); },
         {"torvelin.vs4:-:-: error: 57 records, the charts need 58 for 1941-1998 (the charts end with run-time error "
          "100)"}},
        {"24 records", [](const fs::path& f) { keepRecords(f / "torvelin.vs4", 24); },
         {"torvelin.vs4:-:-: error: 24 records, the charts need 58 for 1941-1998 (the charts end with run-time error "
          "100)"}},
        // Every line feed made CR LF (core.autocrlf): one finding, not one per
        // shifted field.
        {"converted to CR LF",
         [](const fs::path& f) {
             std::string bytes;
             for (const char c : tooltest::readFile(f / "torvelin.vs2")) bytes += c == '\n' ? "\r\n" : std::string(1, c);
             testing_support::writeBytes(f / "torvelin.vs2", bytes);
         },
         {"torvelin.vs2:-:-: error: records end in CR LF: the file was converted to Windows line ends (the program "
          "reads every record after the first out of line and charts garbage); rebuild it: torvelin-build --force "
          "MONTHLY.csv DIR"}},
        // A CR LF inside a field is that field's fault.
        {"CR LF in one field", [](const fs::path& f) { patch(f / "torvelin.vs2", 5, 12, "\r\n"); },
         {"torvelin.vs2:5:12-16: error: '\\x0D\\x0A800' is not a right-aligned number (the program shows 0)"}},
        // The year column names 1941-9999 at most: 8059 records.
        {"one byte more than 8059 records", [](const fs::path& f) { fs::resize_file(f / "torvelin.vs1", 8059 * 61 + 1); },
         {"torvelin.vs1:-:-: error: larger than 491599 bytes, the 8059 records of the years 1941-9999 that the "
          "four-digit year column can name: not checked"}},
        {"23 records", [](const fs::path& f) { keepRecords(f / "torvelin.vs4", 23); },
         {"torvelin.vs4:-:-: error: 23 records, the listing needs 24 and the charts 58 (the listing and the charts end "
          "with run-time error 100)"}},
    };
    for (const Case& c : cases) {
        const auto family = cleanFamily();
        c.damage(family.path());
        EXPECT_EQ(findings(family.path()), c.expected) << c.what;
    }
}

TEST(FamilyChecker, FindsNamesWithoutRegardToCase) {
    const auto family = cleanFamily();
    // Written anew rather than renamed: on Windows a rename that changes
    // only the case may keep the old spelling.
    const std::string bytes = tooltest::readFile(family / "torvelin.vs5");
    fs::remove(family / "torvelin.vs5");
    testing_support::writeBytes(family / "TORVELIN.VS5", bytes);
    patch(family / "TORVELIN.VS5", 1, 17, "?");
    EXPECT_EQ(findings(family.path()), Lines{"TORVELIN.VS5:1:17: error: quality code of precipitation '?' is not a digit (the "
                                      "program takes it as 0)"});
}

// The program opens "TORVELIN.VS3" at start-up (that name if present,
// otherwise its byte-wise smallest spelling) and "torvelin.vs3" for "1jan"
// in the same way; any other spelling of a date's file is never opened.
TEST(FamilyChecker, JudgesTheStartupFileAndReportsTwoFilesForOneDate) {
#ifdef _WIN32
    GTEST_SKIP() << "names that differ only in case are one file on Windows";
#endif
    struct Case {
        std::string what;
        std::function<void(const fs::path&)> arrange;
        Lines expected;
    };
    const auto copyOf = [](const fs::path& folder, const std::string& from, const std::string& to) {
        testing_support::writeBytes(folder / to, tooltest::readFile(folder / from));
    };
    const std::string pair = ":-:-: error: another file than torvelin.vs3 for \"1jan\": the program starts with ";
    const std::string pairEnd = " and shows torvelin.vs3 once \"1jan\" is chosen; keep one of the two";
    const std::vector<Case> cases = {
        {"an empty TORVELIN.VS3", [](const fs::path& f) { testing_support::writeBytes(f / "TORVELIN.VS3", ""); },
         {"TORVELIN.VS3" + pair + "TORVELIN.VS3" + pairEnd,
          "TORVELIN.VS3:-:-: error: 0 records, the listing needs 24 and the charts 58 (the listing and the charts end "
          "with run-time error 100)"}},
        {"a copy as TORVELIN.VS3", [&](const fs::path& f) { copyOf(f, "torvelin.vs3", "TORVELIN.VS3"); },
         {"TORVELIN.VS3" + pair + "TORVELIN.VS3" + pairEnd}},
        {"a second link TORVELIN.VS3",
         [](const fs::path& f) { fs::create_hard_link(f / "torvelin.vs3", f / "TORVELIN.VS3"); }, {}},
        {"a folder torvelin.vs3 beside TORVELIN.VS3",
         [](const fs::path& f) {
             fs::rename(f / "torvelin.vs3", f / "TORVELIN.VS3");
             fs::create_directory(f / "torvelin.vs3");
         },
         {"TORVELIN.VS3" + pair + "TORVELIN.VS3" + pairEnd,
          "torvelin.vs3:-:-: error: cannot be read: a folder, not a file (choosing \"1jan\" ends the program with a "
          "run-time error)"}},
        {"only a folder TORVELIN.VS3",
         [](const fs::path& f) {
             fs::remove(f / "torvelin.vs3");
             fs::create_directory(f / "TORVELIN.VS3");
         },
         {"TORVELIN.VS3:-:-: error: cannot be read: a folder, not a file (the program does not start: a run-time "
          "error)"}},
        // Without "TORVELIN.VS3", start-up takes "Torvelin.Vs3": 'T' sorts before 't'.
        {"two other spellings",
         [&](const fs::path& f) {
             copyOf(f, "torvelin.vs3", "tORVELIN.VS3");
             testing_support::writeBytes(f / "Torvelin.Vs3", "");
         },
         {"Torvelin.Vs3" + pair + "Torvelin.Vs3" + pairEnd,
          "Torvelin.Vs3:-:-: error: 0 records, the listing needs 24 and the charts 58 (the listing and the charts end "
          "with run-time error 100)",
          "tORVELIN.VS3:-:-: error: another file than torvelin.vs3 for \"1jan\": the program opens torvelin.vs3 and "
          "never this one; keep one of the two"}},
        {"a copy as TORVELIN.VS5", [&](const fs::path& f) { copyOf(f, "torvelin.vs5", "TORVELIN.VS5"); },
         {"TORVELIN.VS5:-:-: error: another file than torvelin.vs5 for \"1mar\": the program opens torvelin.vs5 and "
          "never this one; keep one of the two"}},
    };
    for (const Case& c : cases) {
        const auto family = cleanFamily();
        c.arrange(family.path());
        EXPECT_EQ(findings(family.path()), c.expected) << c.what;
    }
}

// A file lists its first 100 findings and counts the rest on one line, which
// the summary and the exit code include.
TEST(FamilyChecker, ListsAHundredFindingsPerFileAndCountsTheRest) {
    const auto family = cleanFamily(150);
    Lines expected;
    for (int record = 1; record <= 150; ++record) {
        patch(family / "torvelin.vs2", record, 17, "x");
        if (record > 100) patch(family / "torvelin.vs2", record, 30, "  900");
        if (record <= 100) {
            expected.push_back("torvelin.vs2:" + std::to_string(record) +
                               ":17: error: quality code of precipitation 'x' is not a digit (the program takes it as 0)");
        }
    }
    // Drain 3 of torvelin.vs2: 100 x 200 + 50 x 900 = 65000 mm against 150 x
    // 200 = 30000 mm; the tolerance 150 x 800 mm x 2 % = 2400 mm.
    expected.push_back("torvelin.vs2:-:-: ... and 100 more (50 errors, 50 warnings), not listed");
    expected.push_back("torvelin.vs2:1-150:30-34: warning: drain 3 total 1941-2090 is 65000 mm, the family's median "
                       "30000 mm: further apart than 2 % of the precipitation total, 2400 mm (\"1dec\" shows other "
                       "amounts than the other dates)");
    const familytools::FamilyReport report = familytools::checkFamily(family.path());
    EXPECT_EQ(familytools::reportLines(report), expected);
    EXPECT_EQ(report.count(familytools::Severity::error), 150);
    EXPECT_EQ(report.count(familytools::Severity::warning), 51);
    EXPECT_EQ(report.exitCode(), 2);
}

// The tolerance is 2 % of the median precipitation total: 58 x 800 mm x 2 % =
// 928 mm.
TEST(FamilyChecker, WarnsOfTotalsThatDisagreeAcrossTheFamily) {
    struct Case {
        int option, column;
        std::string value;  // written into every record
        Lines expected;
    };
    const std::vector<Case> cases = {
        {7, 12, "  816", {}},  // 58 x 16 = 928 mm more: just within
        {7, 12, "  817",
         {"torvelin.vs7:1-58:12-16: warning: precipitation total 1941-1998 is 47386 mm, the family's median 46400 mm: "
          "further apart than 2 % of the precipitation total, 928 mm (\"1may\" shows other amounts than the other "
          "dates)"}},
        {1, 30, "  400",
         {"torvelin.vs1:1-58:30-34: warning: drain 3 total 1941-1998 is 23200 mm, the family's median 11600 mm: "
          "further apart than 2 % of the precipitation total, 928 mm (\"1nov\" shows other amounts than the other "
          "dates)"}},
    };
    for (const Case& c : cases) {
        const auto family = cleanFamily();
        for (int record = 1; record <= 58; ++record) patch(family / fileOf(c.option), record, c.column, c.value);
        EXPECT_EQ(findings(family.path()), c.expected) << c.value;
    }
}

// Only the years that every file holds are compared.
TEST(FamilyChecker, ComparesTotalsOverTheCommonYears) {
    const auto family = cleanFamily(60);
    keepRecords(family / "torvelin.vs4", 30);
    for (int record = 31; record <= 60; ++record) patch(family / "torvelin.vs6", record, 36, "  700");
    for (int record = 1; record <= 30; ++record) patch(family / "torvelin.vs2", record, 36, "  132");
    // Over 30 years the tolerance is 30 x 800 x 2 % = 480 mm; drain 4 of
    // torvelin.vs2 is 30 x 32 = 960 mm above the others'.
    EXPECT_EQ(findings(family.path()),
              (Lines{"torvelin.vs4:-:-: error: 30 records, the charts need 58 for 1941-1998 (the charts end with "
                     "run-time error 100)",
                     "torvelin.vs2:1-30:36-40: warning: drain 4 total 1941-1970 is 3960 mm, the family's median 3000 "
                     "mm: further apart than 2 % of the precipitation total, 480 mm (\"1dec\" shows other amounts "
                     "than the other dates)"}));
}

TEST(FamilyChecker, CommandLineSummarisesAndExitsByTheWorstFinding) {
    const auto clean = cleanFamily();
    const auto warned = cleanFamily();
    patch(warned / "torvelin.vs1", 3, 30, "  900");
    const auto broken = cleanFamily();
    fs::remove(broken / "torvelin.vs7");
    patch(broken / "torvelin.vs1", 3, 30, "  900");

    const auto cleanRun = tooltest::runTool(TORVELIN_CHECK_TOOL, {clean.path().string()});
    EXPECT_EQ(cleanRun.exitCode, 0);
    EXPECT_EQ(cleanRun.output, "torvelin-check: " + clean.path().string() + ": 7 of 7 files, 0 errors, 0 warnings\n");

    const auto warnedRun = tooltest::runTool(TORVELIN_CHECK_TOOL, {warned.path().string()});
    EXPECT_EQ(warnedRun.exitCode, 1);
    EXPECT_EQ(warnedRun.output,
              "torvelin.vs1:3:30-34: warning: drain 3 900 mm is larger than the precipitation 800 mm (the charts show "
              "a negative evaporation)\ntorvelin-check: " + warned.path().string() + ": 7 of 7 files, 0 errors, 1 warnings\n");

    const auto brokenRun = tooltest::runTool(TORVELIN_CHECK_TOOL, {broken.path().string()});
    EXPECT_EQ(brokenRun.exitCode, 2);
    EXPECT_NE(brokenRun.output.find(": 6 of 7 files, 1 errors, 1 warnings\n"), std::string::npos) << brokenRun.output;

    const auto noFolder = tooltest::runTool(TORVELIN_CHECK_TOOL, {(clean / "absent").string()});
    EXPECT_EQ(noFolder.exitCode, 2);
    EXPECT_NE(noFolder.output.find("cannot read the folder"), std::string::npos) << noFolder.output;
}

// A year far from the family's spread: beyond the median +- 5 times the
// median absolute deviation of the family's years, which is at least 5 % of
// the median precipitation (40 mm here, where every year is alike).
TEST(FamilyChecker, WarnsOfAYearFarFromTheFamilysSpread) {
    const std::string spread = "their median 800 mm +- 5 times their median absolute deviation of 40 mm is 600 mm .. "
                               "1000 mm; a typing error in the monthly records? (the charts show it as it stands)";
    struct Case {
        std::string what;
        std::function<void(const fs::path&)> change;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"within the spread", [](const fs::path& f) { patch(f / "torvelin.vs2", 7, 12, " 1000"); }, {}},
        {"just beyond it", [](const fs::path& f) { patch(f / "torvelin.vs2", 7, 12, " 1001"); },
         {"torvelin.vs2:7:12-16: warning: precipitation of 1947 is 1001 mm, far from the family's years: " + spread}},
        {"in every file, named in the start-up file's",
         [](const fs::path& f) {
             for (int option = 1; option <= 7; ++option) patch(f / fileOf(option), 20, 12, " 1500");
         },
         {"torvelin.vs3:20:12-16: warning: precipitation of 1960 is 1500 mm, far from the family's years: " + spread +
          "; also in torvelin.vs1, torvelin.vs2, torvelin.vs4, torvelin.vs5, torvelin.vs6, torvelin.vs7"}},
        {"a drain of the bare sand", [](const fs::path& f) { patch(f / "torvelin.vs5", 2, 18, "  150"); },
         {"torvelin.vs5:2:18-22: warning: drain 1 of 1942 is 150 mm, far from the family's years: their median 400 mm "
          "+- 5 times their median absolute deviation of 40 mm is 200 mm .. 600 mm; a typing error in the monthly "
          "records? (the charts show it as it stands)"}},
        // The woods' drains fall as the trees grow: not judged by the spread.
        {"a drain of the pine wood", [](const fs::path& f) { patch(f / "torvelin.vs5", 2, 36, "  700"); }, {}},
    };
    for (const Case& c : cases) {
        const auto family = cleanFamily();
        c.change(family.path());
        EXPECT_EQ(findings(family.path()), c.expected) << c.what;
    }
}

// The demo's records with a July of 600 mm in 1960 (a typing error for 60):
// built and checked, one warning names 1960, with the exit code of warnings.
TEST(FamilyChecker, WarnsOfADemoYearWithA600mmJuly) {
    std::string monthly = tooltest::readFile(fs::path(TORVELIN_DEMO_DIR) / "monthly.csv");
    const std::size_t july = monthly.find("\n1960,7,") + 1;
    const std::size_t rain = monthly.find(',', july + 5) + 1;
    monthly.replace(rain, monthly.find(',', rain) - rain, "600");
    const testing_support::ScratchFolder work;
    testing_support::writeBytes(work / "monthly.csv", monthly);
    ASSERT_EQ(tooltest::runTool(TORVELIN_BUILD_TOOL, {(work / "monthly.csv").string(), (work / "family").string()}).exitCode, 0);

    const auto run = tooltest::runTool(TORVELIN_CHECK_TOOL, {(work / "family").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("torvelin.vs3:20:12-16: warning: precipitation of 1960 is "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(": 7 of 7 files, 0 errors, 1 warnings\n"), std::string::npos) << run.output;
}

// A folder as a keeper names it, spaces and all, checked by the tool; a
// file converted to CR LF is named as such.
TEST(FamilyChecker, CommandLineChecksAFolderWhosePathHoldsSpaces) {
    const testing_support::ScratchFolder work;
    const fs::path family = work / "Wendelrum station" / "data 1941-1998";
    fs::create_directories(family);
    for (int option = 1; option <= 7; ++option) {
        fs::copy_file(fs::path(TORVELIN_DEMO_DIR) / fileOf(option), family / fileOf(option));
    }
    const auto clean = tooltest::runTool(TORVELIN_CHECK_TOOL, {family.string()});
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
    EXPECT_EQ(clean.output, "torvelin-check: " + family.string() + ": 7 of 7 files, 0 errors, 0 warnings\n");

    std::string crLf;
    for (const char c : tooltest::readFile(family / "torvelin.vs2")) crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    testing_support::writeBytes(family / "torvelin.vs2", crLf);
    const auto converted = tooltest::runTool(TORVELIN_CHECK_TOOL, {family.string()});
    EXPECT_EQ(converted.exitCode, 2) << converted.output;
    EXPECT_EQ(converted.output,
              "torvelin.vs2:-:-: error: records end in CR LF: the file was converted to Windows line ends (the program "
              "reads every record after the first out of line and charts garbage); rebuild it: torvelin-build --force "
              "MONTHLY.csv DIR\ntorvelin-check: " +
                  family.string() + ": 7 of 7 files, 1 errors, 0 warnings\n");
}

}  // namespace
