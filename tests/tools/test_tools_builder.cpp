// torvelin-build: monthly CSV records to the seven yearly files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "family_writer.h"
#include "family_years.h"
#include "fixtures.h"
#include "monthly_csv.h"
#include "tool_runner.h"
#include "untjaar0.h"

namespace {

namespace fs = std::filesystem;
using tooltest::entries;
using tooltest::FAMILY_NAMES;
using tooltest::joined;
using tooltest::readFile;
using tooltest::runTool;

const std::string HEADER =
    "year,month,precipitation,drain1,drain2,drain3,drain4,"
    "q_precipitation,q_drain1,q_drain2,q_drain3,q_drain4,height1,height2,height3,height4";

std::string csvLine(int year, int month, const std::vector<int>& values) {
    // Appended, not "," + std::to_string(...): GCC 12 warns falsely of that.
    std::string line = std::to_string(year) + ',';
    line += std::to_string(month);
    for (int value : values) {
        line += ',';
        line += std::to_string(value);
    }
    return line;
}

// 1940-11 .. 1942-12, month i (from 0) with precipitation i + 1, drain 1 of
// 1000 mm in 1941-03 only, drain 2 of 8333 mm every month, quality 7 for the
// precipitation of 1941-01, 2 and 4 for drain 3 in 1941-06 and 1941-12, 9 for
// drain 4 in 1940-11, tree heights i, 5, 0 and 500 (the highest allowed).
std::vector<std::string> smallMonthlyLines() {
    std::vector<std::string> lines = {HEADER};
    for (int i = 0; i < 26; ++i) {
        const int year = 1940 + (i + 10) / 12, month = (i + 10) % 12 + 1;
        lines.push_back(csvLine(year, month,
                                {i + 1, i == 4 ? 1000 : 0, 8333, 0, 0, i == 2 ? 7 : 0, 0, 0,
                                 i == 7 ? 2 : i == 13 ? 4 : 0, i == 0 ? 9 : 0, i, 5, 0, 500}));
    }
    return lines;
}

// A record from its column groups: 1-11, then five of value + quality code,
// 42-44, the four heights, and the line feed.
std::string record(const char* head, const char* precipitation, const char* drain1, const char* drain2,
                   const char* drain3, const char* drain4, const char* heights) {
    return std::string(head) + precipitation + drain1 + drain2 + drain3 + drain4 + "   " + heights + "\n";
}

// The seven files of the small fixture, summed by hand.
const std::vector<std::string> SMALL_FAMILY = {
    record("TVL1 1941  ", "   787", " 10000", "999960", "    02", "    09", "0011000500000500") +
        record("TVL1 1942  ", "  2220", "    00", "999960", "    04", "    00", "0023000500000500"),
    record("TVL2 1941  ", "   907", " 10000", "999960", "    02", "    00", "0012000500000500") +
        record("TVL2 1942  ", "  2340", "    00", "999960", "    04", "    00", "0024000500000500"),
    record("TVL3 1941  ", "  1027", " 10000", "999960", "    04", "    00", "0013000500000500") +
        record("TVL3 1942  ", "  2460", "    00", "999960", "    00", "    00", "0025000500000500"),
    record("TVL4 1941  ", "  1140", " 10000", "999960", "    04", "    00", "0014000500000500"),
    record("TVL5 1941  ", "  1260", " 10000", "999960", "    04", "    00", "0015000500000500"),
    record("TVL6 1941  ", "  1380", "    00", "999960", "    04", "    00", "0016000500000500"),
    record("TVL7 1941  ", "  1500", "    00", "999960", "    04", "    00", "0017000500000500"),
};

// The names of the family files in `directory`. On Windows, where names that
// differ only in case are one file, a replaced file may keep its old
// spelling, which the program finds as well: the names in lower case there.
std::vector<std::string> familyEntries(const fs::path& directory) {
    std::vector<std::string> names = entries(directory);
#ifdef _WIN32
    for (std::string& name : names) name = familytools::lowerCase(name);
    std::sort(names.begin(), names.end());
#endif
    return names;
}

void expectSmallFamily(const fs::path& directory) {
    ASSERT_EQ(familyEntries(directory), FAMILY_NAMES);
    for (int option = 1; option <= 7; ++option) {
        EXPECT_EQ(readFile(directory / FAMILY_NAMES[option - 1]), SMALL_FAMILY[option - 1]) << "option " << option;
    }
}

// The years of `text` written into `folder` by the library's steps, which
// (unlike the run) also write a family shorter than the charts need.
void buildYears(const std::string& text, const fs::path& folder, bool force = false) {
    familytools::writeFamily(folder, familytools::familyYears(familytools::parseMonthlyCsv(text, "monthly.csv")), force);
}

const fs::path DEMO = TORVELIN_DEMO_DIR;

std::string demoMonthly() { return readFile(DEMO / "monthly.csv"); }

void expectDemoFamily(const fs::path& directory) {
    ASSERT_EQ(familyEntries(directory), FAMILY_NAMES);
    for (const std::string& name : FAMILY_NAMES) EXPECT_EQ(readFile(directory / name), readFile(DEMO / name)) << name;
}

TEST(FamilyBuilder, SumsTheTwelveMonthsOfEachOptionsYears) {
    const testing_support::ScratchFolder work;
    buildYears(joined(smallMonthlyLines()), work / "family");
    expectSmallFamily(work / "family");
}

TEST(FamilyBuilder, ReadsAByteOrderMarkCrLfEmptyLinesAndBlanksAroundFieldsAlike) {
    std::vector<std::string> lines = smallMonthlyLines();
    lines[3] = " 1941 , 1,  3,0, 8333 ,0,0,7,0,0,0,0,2,5,0,500\t";
    lines.insert(lines.begin() + 5, "");
    const testing_support::ScratchFolder work;
    buildYears("\xEF\xBB\xBF" + joined(lines, "\r\n") + "\r\n", work / "family");
    expectSmallFamily(work / "family");
}

TEST(FamilyBuilder, ReadsTheMonthsFromStandardInput) {
    const testing_support::ScratchFolder work;
    const auto run = runTool(TORVELIN_BUILD_TOOL, {"-", (work / "family").string()}, (DEMO / "monthly.csv").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    expectDemoFamily(work / "family");
}

// The demo's monthly records as a spreadsheet on Windows saves them (a
// byte-order mark, CR LF, an empty line at the end), in and to folders whose
// paths hold spaces, give the committed demo family byte for byte: the Linux
// build of the same records (tools_demo_family_reproducible), LF line ends
// and all.
TEST(FamilyBuilder, BuildsASpreadsheetsExportAsTheCommittedDemoFamily) {
    const fs::path demo = TORVELIN_DEMO_DIR;
    std::string exported = "\xEF\xBB\xBF";
    for (const char c : readFile(demo / "monthly.csv")) exported += c == '\n' ? std::string("\r\n") : std::string(1, c);
    exported += "\r\n";
    const testing_support::ScratchFolder work;
    fs::create_directory(work / "station records");
    testing_support::writeBytes(work / "station records" / "monthly export.csv", exported);
    const fs::path family = work / "demo family 1941-1998";
    const auto run = runTool(TORVELIN_BUILD_TOOL,
                             {(work / "station records" / "monthly export.csv").string(), family.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("wrote " + (family / "torvelin.vs7").string() + ": 58 years 1941-1998\n"),
              std::string::npos)
        << run.output;
    ASSERT_EQ(entries(family), FAMILY_NAMES);
    for (const std::string& name : FAMILY_NAMES) EXPECT_EQ(readFile(family / name), readFile(demo / name)) << name;
}

TEST(FamilyBuilder, SaysItCannotReadAMissingFileOrAFolderAndWritesNothing) {
    const testing_support::ScratchFolder work;
    fs::create_directory(work / "a-folder");
    fs::create_directory(work / "family");
    for (const fs::path& source : {work / "missing.csv", work / "a-folder"}) {
        const auto run = runTool(TORVELIN_BUILD_TOOL, {source.string(), (work / "family").string()});
        EXPECT_EQ(run.exitCode, 1) << source;
        EXPECT_NE(run.output.find("torvelin-build: cannot read " + source.string()), std::string::npos) << run.output;
        EXPECT_TRUE(entries(work / "family").empty()) << source;
    }
}

// A bad line: the message names the file and line, and nothing is written.
TEST(FamilyBuilder, RejectsABadLineNamingItAndWritesNothing) {
    struct Case {
        int line;  // from 1; line 1 is the header, line i + 2 the month i
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {1, "year,month,precipitation", "expected the header line"},
        {1, "year;month;precipitation", "expected the header line " + HEADER + ", found 'year;month;precipitation': "
                                        "put that header line first, and save as CSV with ',' or ';' as the separator"},
        {1, "year\tmonth", "expected the header line " + HEADER + ", found 'year\\x09month'"},
        {1, "Year" + HEADER.substr(4),
         "expected the header line " + HEADER + ", but its field 1 is 'Year' where 'year' belongs: keep the header's "
         "names as they are"},
        {5, "1941,2,3", "3 fields where the header has 16: give the month the 16 fields of the header line, in its order"},
        {5, "1941", "1 field where the header has 16: give"},
        {5, "1941;2;3;0;0;0;0;0;0;0;0;0;0;0;0;0",
         "1 field where the header has 16: the line is separated by ';', the header line by ','; save the whole file "
         "with one separator"},
        {5, "1941,2,76,5,0,0,0,0,0,0,0,0,0,0,0,0,0",
         "17 fields where the header has 16: a decimal comma? Save with ';' as the separator, or with a decimal point"},
        {5, "1941,2,\"76,5\",0,0,0,0,0,0,0,0,0,0,0,0,0",
         "precipitation '76,5' has a decimal comma, but the fields are separated by ','; save with ';' as the "
         "separator, or with a decimal point"},
        {5, "1941,2,\"76\"x,0,0,0,0,0,0,0,0,0,0,0,0,0", "text after the closing quote of field 3"},
        {5, "1941,2,\"76,0,0,0,0,0,0,0,0,0,0,0,0,0", "a quote opened in field 3 is never closed"},
        {6, csvLine(1941, 3, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) + "x", "height4 '0x' is not a whole number: enter it in digits"},
        {6, "1941,3,5,0,0,0,0,0,0,0,0,0,10.5,0,0,0", "height1 '10.5' is not a whole number: this field takes no decimals"},
        {6, "1941,3,5x,0,0,0,0,0,0,0,0,0,0,0,0,0", "precipitation '5x' is not a number: enter the millimetres in digits, such as 76 or 76.5"},
        {6, "1941,3,.5,0,0,0,0,0,0,0,0,0,0,0,0,0", "precipitation '.5' is not a number"},
        {6, "1941,3,5.1234567891,0,0,0,0,0,0,0,0,0,0,0,0,0", "precipitation '5.1234567891' has more than 9 decimals: save it with fewer"},
        {6, "1941,3,,0,0,0,0,0,0,0,0,0,0,0,0,0", "precipitation is empty: fill it in"},
        // Control bytes are shown escaped, never sent to the terminal as they are.
        {6, "1941,3,\x1b[31m5,0,0,0,0,0,0,0,0,0,0,0,0,0", "precipitation '\\x1B[31m5' is not a number"},
        {6, std::string("1941,3,5,0,0,0,0,0,0,0,0,0,0,0,\0,0", 35), "height3 '\\x00' is not a whole number"},
        {7, "1941,4,5,-4,0,0,0,0,0,0,0,0,0,0,0,0", "drain1 -4 is outside 0..99999 mm: correct it"},
        {7, "1941,4,5,0,0,99999.5,0,0,0,0,0,0,0,0,0,0", "drain3 99999.5 is outside 0..99999 mm: correct it"},
        {7, "1941,4,5,0,0,0,0001000000,0,0,0,0,0,0,0,0,0", "drain4 0001000000 is outside 0..99999 mm"},
        {8, "1941,5,5,0,0,0,0,0,0,10,0,0,0,0,0,0", "q_drain2 10 is outside 0..9, one digit: correct it"},
        {9, "1941,13,5,0,0,0,0,0,0,0,0,0,0,0,0,0", "month 13 is outside 1..12: correct it"},
        {9, "99999999999999999999,6,5,0,0,0,0,0,0,0,0,0,0,0,0,0", "year 99999999999999999999 is outside 1..9999"},
        {9, "1941,6,100000,0,0,0,0,0,0,0,0,0,0,0,0,0", "precipitation 100000 is outside 0..99999 mm: correct it"},
        {9, "1941,6,5,0,0,0,0,0,0,0,0,0,501,0,0,0", "height1 501 is outside 0..500 dm, the 0..50 m the charts draw: correct it"},
        {9, "1941,6,5,0,0,0,0,0,0,0,0,0,0,0,0,9999", "height4 9999 is outside 0..500 dm"},
        {12, "1941,10,5,0,0,0,0,0,0,0,0,0,0,0,0,0",
         "1941-10 follows 1941-08; expected 1941-09: add the missing months, the months follow each other without a gap"},
        {12, "1941,8,5,0,0,0,0,0,0,0,0,0,0,0,0,0", "1941-08 follows 1941-08; expected 1941-09: put the months in order, each once"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = smallMonthlyLines();
        lines[c.line - 1] = c.text;
        const testing_support::ScratchFolder work;
        testing_support::writeBytes(work / "monthly.csv", joined(lines));
        fs::create_directory(work / "family");
        const auto run = runTool(TORVELIN_BUILD_TOOL, {(work / "monthly.csv").string(), (work / "family").string()});
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_NE(run.output.find("monthly.csv:" + std::to_string(c.line) + ": " + c.message), std::string::npos)
            << run.output;
        EXPECT_TRUE(entries(work / "family").empty()) << c.text;
    }
}

// A field of a megabyte is cut in the message, which stays one short line.
TEST(FamilyBuilder, CutsALongFieldInItsMessage) {
    std::vector<std::string> lines = smallMonthlyLines();
    lines[5] = "1941,3," + std::string(1000000, '7') + "x,0,0,0,0,0,0,0,0,0,0,0,0,0";
    const testing_support::ScratchFolder work;
    testing_support::writeBytes(work / "monthly.csv", joined(lines));
    const auto run = runTool(TORVELIN_BUILD_TOOL, {(work / "monthly.csv").string(), (work / "family").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(":6: precipitation '" + std::string(40, '7') + "...' (1000001 bytes) is not a number"),
              std::string::npos)
        << run.output.substr(0, 300);
    EXPECT_LT(run.output.size(), 400u);
}

TEST(FamilyBuilder, RejectsAYearlySumThatDoesNotFitItsField) {
    std::vector<std::string> lines = smallMonthlyLines();
    lines[4] = csvLine(1941, 2, {4, 0, 8337, 0, 0, 0, 0, 0, 0, 0, 3, 5, 0, 500});  // drain 2: 99996 + 4
    const testing_support::ScratchFolder work;
    try {
        buildYears(joined(lines), work / "family");
        ADD_FAILURE() << "a sum of 100000 mm was written";
    } catch (const familytools::WriteError& error) {
        EXPECT_NE(std::string(error.what()).find("torvelin.vs1, year 1941: drain 2 100000 mm does not fit columns 24-28, which hold 0..99999 mm: check "
                                                    "the months of that year"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(fs::exists(work / "family" / "torvelin.vs1"));
}

// Every file starts at 1941, so each option's 1941 must be complete.
TEST(FamilyBuilder, NeedsTheWholeYear1941OfEveryOption) {
    const std::vector<std::string> lines = smallMonthlyLines();
    std::vector<std::string> lateStart(lines.begin() + 3, lines.end());  // from 1941-01
    lateStart.insert(lateStart.begin(), HEADER);
    try {
        familytools::familyYears(familytools::parseMonthlyCsv(joined(lateStart), "late.csv"));
        ADD_FAILURE() << "a record from 1941-01 was accepted";
    } catch (const familytools::CoverageError& error) {
        EXPECT_NE(std::string(error.what()).find("option 1 needs the months 1940-11 .. 1941-10"), std::string::npos)
            << error.what();
    }
    const std::vector<std::string> earlyEnd(lines.begin(), lines.begin() + 18);  // up to 1942-03
    try {
        familytools::familyYears(familytools::parseMonthlyCsv(joined(earlyEnd), "early.csv"));
        ADD_FAILURE() << "a record up to 1942-03 was accepted";
    } catch (const familytools::CoverageError& error) {
        EXPECT_NE(std::string(error.what()).find("option 7 needs the months 1941-05 .. 1942-04"), std::string::npos)
            << error.what();
    }
}

// The charts read 1941 .. 1998 of every file, so the tool writes no shorter
// family: the demo's records without their last month (1999-04, the end of
// option 7's 1998) are refused, and nothing is written.
TEST(FamilyBuilder, RefusesMonthsThatEndBeforeEveryFilesLastChartedYear) {
    std::string monthly = demoMonthly();
    monthly.erase(monthly.rfind("1999,4,"));
    const testing_support::ScratchFolder work;
    testing_support::writeBytes(work / "short.csv", monthly);
    const auto run = runTool(TORVELIN_BUILD_TOOL, {(work / "short.csv").string(), (work / "family").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("the monthly record ends with 1999-03, but the charts need every year 1941-1998 and "
                              "option 7's year 1998 ends with 1999-04: add the months up to 1999-04"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(work / "family"));
}

TEST(FamilyBuilder, KeepsAnExistingFamilyUnlessForced) {
    const testing_support::ScratchFolder work;
    testing_support::writeBytes(work / "monthly.csv", demoMonthly());
    const fs::path family = work / "family";
    fs::create_directory(family);
    testing_support::writeBytes(family / "TORVELIN.VS3", "old");

    const auto refused = runTool(TORVELIN_BUILD_TOOL, {(work / "monthly.csv").string(), family.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("TORVELIN.VS3 exists"), std::string::npos) << refused.output;
    EXPECT_EQ(entries(family), std::vector<std::string>{"TORVELIN.VS3"});
    EXPECT_EQ(readFile(family / "TORVELIN.VS3"), "old");

    // Forced, the upper-case name goes too: the program would open it at
    // start-up in preference to the new torvelin.vs3.
    const auto forced = runTool(TORVELIN_BUILD_TOOL, {"--force", (work / "monthly.csv").string(), family.string()});
    ASSERT_EQ(forced.exitCode, 0) << forced.output;
    expectDemoFamily(family);
}

TEST(FamilyBuilder, NeverReplacesAFolderAndThenWritesNothing) {
    const testing_support::ScratchFolder family;
    testing_support::writeBytes(family / "torvelin.vs1", "old");
    fs::create_directory(family / "torvelin.vs5");
    const familytools::Family years = familytools::familyYears(
        familytools::parseMonthlyCsv(joined(smallMonthlyLines()), "monthly.csv"));
    EXPECT_THROW(familytools::writeFamily(family.path(), years, true), familytools::WriteError);
    EXPECT_EQ(entries(family.path()), (std::vector<std::string>{"torvelin.vs1", "torvelin.vs5"}));
    EXPECT_EQ(readFile(family / "torvelin.vs1"), "old");
}

TEST(FamilyBuilder, RemovesItsTemporaryFilesWhenAWriteFails) {
    const testing_support::ScratchFolder family;
    // The temporary name of option 4 is taken by a folder, so its write fails
    // after options 1 to 3 are written.
    const std::string blocker = ".torvelin.vs4.tmp" + std::to_string(::getpid());
    fs::create_directory(family / blocker);
    const familytools::Family years = familytools::familyYears(
        familytools::parseMonthlyCsv(joined(smallMonthlyLines()), "monthly.csv"));
    EXPECT_THROW(familytools::writeFamily(family.path(), years, false), familytools::WriteError);
    EXPECT_EQ(entries(family.path()), std::vector<std::string>{blocker});
}

#ifndef _WIN32
// A rename that fails once the folder is checked and every file written
// (made to fail by a preloaded library): without --force the files already
// renamed go again and nothing is written; with it, the message says which
// files are new and which as before.
TEST(FamilyBuilder, SaysWhatAFailedRenameLeft) {
    const testing_support::ScratchFolder work;
    testing_support::writeBytes(work / "monthly.csv", demoMonthly());
    std::string sanitizer = std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "";
    const auto buildFailingAt = [&](const std::string& name, const fs::path& family, bool force) {
        std::vector<std::string> arguments = {"LD_PRELOAD=" TORVELIN_FAIL_RENAME, "TORVELIN_TEST_FAILED_RENAME=" + name,
                                              "ASAN_OPTIONS=" + sanitizer + ":verify_asan_link_order=0",
                                              TORVELIN_BUILD_TOOL};
        if (force) arguments.push_back("--force");
        arguments.push_back((work / "monthly.csv").string());
        arguments.push_back(family.string());
        return runTool("/usr/bin/env", arguments);
    };

    const fs::path fresh = work / "fresh";
    fs::create_directory(fresh);
    const auto unforced = buildFailingAt("torvelin.vs4", fresh, false);
    EXPECT_EQ(unforced.exitCode, 1);
    EXPECT_NE(unforced.output.find("torvelin-build: cannot rename " + (fresh / ".torvelin.vs4.tmp").string()),
              std::string::npos)
        << unforced.output;
    EXPECT_NE(unforced.output.find(" to " + (fresh / "torvelin.vs4").string() + ": Input/output error; nothing written\n"),
              std::string::npos)
        << unforced.output;
    EXPECT_TRUE(entries(fresh).empty());

    const fs::path old = work / "old";
    fs::create_directory(old);
    for (const std::string& name : FAMILY_NAMES) testing_support::writeBytes(old / name, "old " + name);
    const auto forced = buildFailingAt("torvelin.vs4", old, true);
    EXPECT_EQ(forced.exitCode, 1);
    EXPECT_NE(forced.output.find(": Input/output error; the family is mixed: torvelin.vs1 .. torvelin.vs3 new, "
                                 "torvelin.vs4 .. torvelin.vs7 as before; run torvelin-build --force again once the "
                                 "cause is mended\n"),
              std::string::npos)
        << forced.output;
    EXPECT_EQ(forced.output.find("nothing written"), std::string::npos) << forced.output;
    ASSERT_EQ(entries(old), FAMILY_NAMES);
    for (int option = 1; option <= 7; ++option) {
        const std::string& name = FAMILY_NAMES[option - 1];
        EXPECT_EQ(readFile(old / name), option <= 3 ? readFile(DEMO / name) : "old " + name) << name;
    }

    // Forced where only torvelin.vs1 was: the new torvelin.vs2 and vs3 go
    // again, and no file is called "as before" that was not there.
    const fs::path single = work / "single";
    fs::create_directory(single);
    testing_support::writeBytes(single / "torvelin.vs1", "old");
    const auto partly = buildFailingAt("torvelin.vs4", single, true);
    EXPECT_EQ(partly.exitCode, 1);
    EXPECT_NE(partly.output.find(": Input/output error; the family is mixed: torvelin.vs1 new, torvelin.vs2 .. "
                                 "torvelin.vs7 missing; run torvelin-build --force again once the cause is mended\n"),
              std::string::npos)
        << partly.output;
    EXPECT_EQ(entries(single), std::vector<std::string>{"torvelin.vs1"});
    EXPECT_EQ(readFile(single / "torvelin.vs1"), readFile(DEMO / "torvelin.vs1"));

    // Folders made for the family go again when nothing is written.
    const auto deep = buildFailingAt("torvelin.vs4", work / "new" / "deep" / "er", false);
    EXPECT_NE(deep.output.find(": Input/output error; nothing written\n"), std::string::npos) << deep.output;
    EXPECT_FALSE(fs::exists(work / "new")) << deep.output;

    // The first rename failing leaves even a forced family as it was.
    const auto first = buildFailingAt("torvelin.vs1", old, true);
    EXPECT_NE(first.output.find(": Input/output error; nothing written\n"), std::string::npos) << first.output;
    EXPECT_EQ(readFile(old / "torvelin.vs1"), readFile(DEMO / "torvelin.vs1"));
    EXPECT_EQ(readFile(old / "torvelin.vs4"), "old torvelin.vs4");
}
#endif

// Builder, then checker, then the program's field reader: 1939-01 .. 2001-12,
// each month's precipitation its year - 1900, drains 30, 20, 10 and 5 mm,
// tree heights the month's year - 1900 .. + 3 decimetres, quality 7 for the
// precipitation of 1970-03 and 0 elsewhere.
TEST(FamilyBuilder, RoundTripsThroughTheCheckerAndTheFieldReader) {
    std::vector<std::string> lines = {HEADER};
    for (int year = 1939; year <= 2001; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int h = year - 1900;
            lines.push_back(csvLine(year, month, {h, 30, 20, 10, 5, year == 1970 && month == 3 ? 7 : 0, 0, 0, 0, 0,
                                                  h, h + 1, h + 2, h + 3}));
        }
    }
    const testing_support::ScratchFolder work;
    testing_support::writeBytes(work / "monthly.csv", joined(lines));
    const auto built = runTool(TORVELIN_BUILD_TOOL, {(work / "monthly.csv").string(), (work / "family").string()});
    ASSERT_EQ(built.exitCode, 0) << built.output;

    const auto checked = runTool(TORVELIN_CHECK_TOOL, {(work / "family").string()});
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    EXPECT_NE(checked.output.find("7 of 7 files, 0 errors, 0 warnings"), std::string::npos) << checked.output;

    const auto field = [](const std::string& text, int first, int width) {
        std::int16_t code = -1;
        const std::int32_t value = UNTJAAR0::readNumber(std::string_view(text).substr(first - 1, width), code);
        EXPECT_EQ(code, 0);
        return value;
    };
    // Months of option N's year Y that lie in the year before (options 1, 2)
    // or after (options 4 .. 7) Y.
    const int monthsBefore[8] = {0, 2, 1, 0, 0, 0, 0, 0};
    const int monthsAfter[8] = {0, 0, 0, 0, 1, 2, 3, 4};
    for (int option = 1; option <= 7; ++option) {
        const std::string bytes = readFile(work / "family" / FAMILY_NAMES[option - 1]);
        ASSERT_EQ(bytes.size(), 58u * 61u) << "option " << option;
        for (int year = 1941; year <= 1998; ++year) {
            const std::string text = bytes.substr(61 * static_cast<std::size_t>(year - 1941), 61);
            SCOPED_TRACE("option " + std::to_string(option) + ", year " + std::to_string(year));
            EXPECT_EQ(text.substr(0, 9), "TVL" + std::to_string(option) + " " + std::to_string(year));
            EXPECT_EQ(field(text, 12, 5), 12 * (year - 1900) - monthsBefore[option] + monthsAfter[option]);
            EXPECT_EQ(field(text, 18, 5), 360);
            EXPECT_EQ(field(text, 24, 5), 240);
            EXPECT_EQ(field(text, 30, 5), 120);
            EXPECT_EQ(field(text, 36, 5), 60);
            // 1970-03 lies in the year 1970 of options 1 .. 5 and 1969 of 6, 7.
            const int markedYear = option <= 5 ? 1970 : 1969;
            EXPECT_EQ(field(text, 17, 1), year == markedYear ? 7 : 0);
            // The heights of a year are those of its last month.
            const int lastMonthsYear = year + (monthsAfter[option] > 0 ? 1 : 0);
            for (int t = 0; t < 4; ++t) EXPECT_EQ(field(text, 45 + 4 * t, 4), lastMonthsYear - 1900 + t);
            EXPECT_EQ(text[60], '\n');
        }
    }
}

}  // namespace
