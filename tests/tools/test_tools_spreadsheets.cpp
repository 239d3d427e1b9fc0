// torvelin-build on what spreadsheets save: semicolons, quotes, decimal
// points and commas, rows of empty cells. The small fixtures in spreadsheet/
// were saved by LibreOffice (see its README.md); the whole demo's records
// are written here in the same forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures.h"
#include "monthly_csv.h"
#include "tool_runner.h"
#include "untjaar0.h"

namespace {

namespace fs = std::filesystem;
using tooltest::readFile;
using tooltest::FAMILY_NAMES;
using tooltest::joined;
using tooltest::runTool;

const fs::path DEMO = TORVELIN_DEMO_DIR;
const fs::path SAVED = TORVELIN_SPREADSHEET_DIR;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// The months as the comma-separated lines the builder reads them back from.
std::string monthsRead(const std::string& text, const std::string& source) {
    std::string lines;
    for (const auto& month : familytools::parseMonthlyCsv(text, source)) lines += familytools::formatMonthlyLine(month) + "\n";
    return lines;
}

// Each field of `line` in quotes, `separator` between them.
std::string quotedLine(const std::string& line, char separator) {
    std::string out = "\"";
    for (const char c : line) out += c == ',' ? std::string("\"") + separator + "\"" : std::string(1, c);
    return out + "\"";
}

std::string replaced(std::string text, char from, char to) {
    for (char& c : text) c = c == from ? to : c;
    return text;
}

// Builds `text` with the tool into `family` under `work`; the tool's output.
std::string build(const testing_support::ScratchFolder& work, const std::string& name, const std::string& text) {
    testing_support::writeBytes(work / name, text);
    const auto run = runTool(TORVELIN_BUILD_TOOL, {(work / name).string(), (work / (name + ".family")).string()});
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.output;
    return run.output;
}

TEST(SpreadsheetExports, LibreOfficesExportsReadAsTheSameMonths) {
    const std::vector<std::string> demo = linesOf(readFile(DEMO / "monthly.csv"));
    const std::string demoStart = joined({demo.begin(), demo.begin() + 14});
    const std::string tenths = readFile(SAVED / "tenths.csv");
    struct Case {
        const char* saved;
        std::string plain;
    };
    for (const Case& c : std::vector<Case>{{"demo-semicolon-quoted.csv", demoStart},
                                           {"demo-trailing-empty-rows.csv", demoStart},
                                           {"tenths-point.csv", tenths},
                                           {"tenths-semicolon-decimal-comma.csv", tenths}}) {
        EXPECT_EQ(monthsRead(readFile(SAVED / c.saved), c.saved), monthsRead(c.plain, "plain")) << c.saved;
    }
}

TEST(SpreadsheetExports, ReadsDecimalsExactly) {
    struct Case {
        char separator;
        std::string precipitation;
        std::int64_t units;  // billionths of a mm
    };
    for (const Case& c : std::vector<Case>{{',', "76", 76'000'000'000},
                                           {',', "76.5", 76'500'000'000},
                                           {';', "76.5", 76'500'000'000},
                                           {';', "76,5", 76'500'000'000},
                                           {';', "\"76,25\"", 76'250'000'000},
                                           {',', "0.000000001", 1},
                                           {',', "099999.000000000", 99'999'000'000'000},
                                           {',', "-0.0", 0}}) {
        std::string text = replaced(std::string(familytools::MONTHLY_HEADER), ',', c.separator) + "\n1941" +
                           c.separator + "1" + c.separator + c.precipitation;
        for (int field = 4; field <= 16; ++field) text += std::string(1, c.separator) + "0";
        const auto months = familytools::parseMonthlyCsv(text + "\n", "one.csv");
        ASSERT_EQ(months.size(), 1u) << c.precipitation;
        EXPECT_EQ(months[0].water[0], c.units) << c.precipitation << " with '" << c.separator << "'";
    }
}

// The demo's records as spreadsheets save them build the committed demo
// family byte for byte.
TEST(SpreadsheetExports, BuildTheDemoFamilyByteForByte) {
    const std::vector<std::string> demo = linesOf(readFile(DEMO / "monthly.csv"));
    std::vector<std::string> semicolon, quoted, quotedHeader;
    for (const std::string& line : demo) {
        semicolon.push_back(replaced(line, ',', ';'));
        quoted.push_back(quotedLine(line, ','));
    }
    quotedHeader = semicolon;
    quotedHeader[0] = quotedLine(demo[0], ';');
    std::vector<std::string> trailing = demo;
    trailing.insert(trailing.end(), {",,,,,,,,,,,,,,,", ",,,,,,,,,,,,,,,\"\"", " , ,,,,,,,,,,,,,,", ""});
    struct Case {
        const char* name;
        std::string text;
    };
    const testing_support::ScratchFolder work;
    for (const Case& c : std::vector<Case>{{"semicolon.csv", joined(semicolon)},
                                           {"semicolon quoted header.csv", joined(quotedHeader, "\r\n")},
                                           {"every field quoted.csv", "\xEF\xBB\xBF" + joined(quoted)},
                                           {"trailing empty rows.csv", joined(trailing, "\r\n")}}) {
        build(work, c.name, c.text);
        for (const std::string& name : FAMILY_NAMES) {
            EXPECT_EQ(readFile(work / (std::string(c.name) + ".family") / name), readFile(DEMO / name))
                << c.name << ": " << name;
        }
    }
}

// The demo's months with tenths of a millimetre added, saved with a decimal
// point and with ';' and a decimal comma, build the same family, whose values
// are the months' sums rounded once, halves up.
TEST(SpreadsheetExports, SumsMonthsInTenthsAndRoundsEachYearOnce) {
    const std::vector<std::string> demo = linesOf(readFile(DEMO / "monthly.csv"));
    std::vector<std::string> point = {demo[0]}, comma = {replaced(demo[0], ',', ';')};
    std::vector<std::array<long, 5>> tenths;  // of each month, in tenths of a mm
    for (std::size_t i = 1; i < demo.size(); ++i) {
        std::vector<std::string> fields;
        std::string line = demo[i] + ",";
        for (std::size_t start = 0, end; (end = line.find(',', start)) != std::string::npos; start = end + 1) {
            fields.push_back(line.substr(start, end - start));
        }
        std::array<long, 5> month{};
        for (int k = 0; k < 5; ++k) {
            const long added = static_cast<long>(((i * 2654435761u) >> 7) % 10 + static_cast<std::size_t>(k)) % 10;
            month[k] = std::stol(fields[2 + k]) * 10 + added;
            fields[2 + k].append(".").append(std::to_string(added));
        }
        tenths.push_back(month);
        std::string pointLine = fields[0], commaLine = fields[0];
        for (std::size_t f = 1; f < fields.size(); ++f) {
            // Appended, not "," + ...: GCC 12 warns falsely of that in optimized builds.
            pointLine.append(",").append(fields[f]);
            commaLine.append(";").append(replaced(fields[f], '.', ','));
        }
        point.push_back(pointLine);
        comma.push_back(commaLine);
    }
    const testing_support::ScratchFolder work;
    build(work, "point.csv", joined(point));
    build(work, "comma.csv", joined(comma, "\r\n"));

    int halves = 0;
    for (int option = 1; option <= 7; ++option) {
        const std::string name = FAMILY_NAMES[option - 1];
        const std::string bytes = readFile(work / "point.csv.family" / name);
        EXPECT_EQ(readFile(work / "comma.csv.family" / name), bytes) << name;
        ASSERT_EQ(bytes.size(), 58u * 61u) << name;
        // The demo starts with 1940-11, the first month of option 1's 1941.
        for (int year = 0; year < 58; ++year) {
            for (int k = 0; k < 5; ++k) {
                long sum = 0;
                for (int m = 0; m < 12; ++m) sum += tenths[static_cast<std::size_t>(option - 1 + 12 * year + m)][k];
                halves += sum % 10 == 5;
                std::int16_t code = -1;
                const auto field = std::string_view(bytes).substr(61 * static_cast<std::size_t>(year) + 11 + 6 * k, 5);
                EXPECT_EQ(UNTJAAR0::readNumber(field, code), (sum + 5) / 10) << name << " year " << 1941 + year << " value " << k;
                EXPECT_EQ(code, 0);
            }
        }
    }
    EXPECT_GT(halves, 0) << "no yearly sum ends in half a millimetre: the rounding of halves is untested";
}

TEST(SpreadsheetExports, RefusesADecimalCommaInACommaFileNamingIt) {
    const testing_support::ScratchFolder work;
    const auto run = runTool(TORVELIN_BUILD_TOOL,
                             {(SAVED / "tenths-comma-decimal-comma.csv").string(), (work / "family").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("tenths-comma-decimal-comma.csv:2: precipitation '98,2' has a decimal comma, but the "
                              "fields are separated by ','; save with ';' as the separator, or with a decimal point; "
                              "nothing written\n"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(work / "family"));
}

}  // namespace
