// LAADARRAY on small data files opened through the data module's own steps in
// a temporary working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "fixtures.h"
#include "runerror.h"
#include "untjaar0.h"
#include "untjaar4.h"

namespace {

using namespace testing_support;
using UNTJAAR4::CUML;
using UNTJAAR4::JAAR;
using UNTJAAR4::QUAL;

struct RunError {
    int code;
};
[[noreturn]] void throwRunError(int code) { throw RunError{code}; }

// The values of the plain record for year 1941 + k: every field differs from
// its neighbours and from the other years.
YearRecord plainRecord(int k) {
    YearRecord r;
    r.year = 1941 + k;
    r.precipitation = 600 + 3 * k;
    r.drains = {100 + k, 200 + 2 * k, 50 + k, 10 + k};
    r.quality = {k % 10, (k + 1) % 10, (k + 2) % 10, (k + 3) % 10, (k + 4) % 10};
    r.heightsDm = {k, 2 * k, 100 + k, 9999 - k};
    return r;
}

std::string plainRecordText(int k) { return formatRecord(plainRecord(k)); }

// `count` plain records, record k passed through `change`.
std::string plainFile(int count, const std::function<std::string(int k, std::string record)>& change =
                                     [](int, std::string record) { return record; }) {
    std::string bytes;
    for (int k = 0; k < count; ++k) bytes += change(k, plainRecordText(k));
    return bytes;
}

// Opens `bytes` as the start-up file in a fresh working directory, runs
// LAADARRAY and leaves F open for the test to inspect; closes F at the end.
class LoadTables : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setRunErrorHandler(throwRunError);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(directory_.path());
    }
    void TearDown() override {
        if (UNTJAAR0::F.descriptor >= 0) UNTJAAR0::closeFile();
        std::filesystem::current_path(previous_);
        platform::setRunErrorHandler(nullptr);
    }
    void load(const std::string& bytes) {
        writeBytes(directory_ / "torvelin.vs3", bytes);
        UNTJAAR0::openStartupFile();
        UNTJAAR4::LAADARRAY();
    }

private:
    std::filesystem::path previous_;
    ScratchFolder directory_;
};

// JAAR, QUAL and CUML as the plain file gives them, except the years whose
// expected cells a case changes afterwards.
struct Expected {
    double jaar[58][9];
    int qual[58][5];
};

Expected plainExpected() {
    Expected e{};
    for (int k = 0; k < 58; ++k) {
        const YearRecord r = plainRecord(k);
        e.jaar[k][0] = r.precipitation;
        for (int d = 0; d < 4; ++d) e.jaar[k][d + 1] = r.drains[d];
        for (int t = 0; t < 4; ++t) e.jaar[k][t + 5] = r.heightsDm[t] / 10.0;
        for (int c = 0; c < 5; ++c) e.qual[k][c] = r.quality[c];
    }
    return e;
}

// Compares every cell of the three tables; the running totals are summed
// here from the expected yearly values.
void expectTables(const Expected& e) {
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(CUML(1940, c), 0.0) << "column " << c;
    double total[5] = {};
    for (int k = 0; k < 58; ++k) {
        const int year = 1941 + k;
        for (int c = 1; c <= 9; ++c) EXPECT_DOUBLE_EQ(JAAR(year, c), e.jaar[k][c - 1]) << year << " column " << c;
        for (int c = 1; c <= 5; ++c) {
            EXPECT_EQ(QUAL(year, c), e.qual[k][c - 1]) << year << " quality " << c;
            total[c - 1] += e.jaar[k][c - 1];
            EXPECT_DOUBLE_EQ(CUML(year, c), total[c - 1]) << year << " total " << c;
        }
    }
}

struct Case {
    const char* name;
    std::string bytes;
    std::function<void(Expected&)> adjust;
};

std::string replaceInRecord(int target, int column, std::string_view text, int count = 58) {
    return plainFile(count, [=](int k, std::string record) {
        return k == target ? withColumns(std::move(record), column, text) : record;
    });
}

TEST_F(LoadTables, RecordFieldsBecomeTheTables) {
    const std::string plain = plainFile(58);
    const Case cases[] = {
        {"plain file", plain, [](Expected&) {}},
        {"blank precipitation", replaceInRecord(5, 12, "     "), [](Expected& e) { e.jaar[5][0] = 0; }},
        {"height 0040 and a blank height", replaceInRecord(7, 45, "0040    "),
         [](Expected& e) {
             e.jaar[7][5] = 4.0;
             e.jaar[7][6] = 0.0;
         }},
        {"negative drain", replaceInRecord(10, 18, "  -25"), [](Expected& e) { e.jaar[10][1] = -25; }},
        {"quality 7", replaceInRecord(3, 17, "7"),
         [](Expected& e) { e.qual[3][0] = 7; }},
        {"blank quality", replaceInRecord(4, 23, " "), [](Expected& e) { e.qual[4][1] = 0; }},
        {"letter as quality", replaceInRecord(4, 29, "x"), [](Expected& e) { e.qual[4][2] = 0; }},
        {"digits followed by blanks", replaceInRecord(12, 36, "12   "), [](Expected& e) { e.jaar[12][4] = 0; }},
        {"wrong year and junk outside the fields",
         plainFile(58,
                   [](int k, std::string record) {
                       record = withColumns(std::move(record), 1, k % 2 ? "ZZZZ#2020xx" : "    -abcd!!");
                       record = withColumns(std::move(record), 42, "9-9");
                       return withColumns(std::move(record), 61, "7");
                   }),
         [](Expected&) {}},
        {"59 records", plain + formatRecord({1999, 99999, {99999, 99999, 99999, 99999}, {9, 9, 9, 9, 9}, {9999, 9999, 9999, 9999}}),
         [](Expected&) {}},
        {"trailing partial record", plain + plainRecordText(58).substr(0, 30), [](Expected&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.bytes);
        Expected e = plainExpected();
        c.adjust(e);
        expectTables(e);
        UNTJAAR0::closeFile();
    }
}

TEST_F(LoadTables, TotalOf1998IsTheColumnSum) {
    load(plainFile(58));
    // Plain values for k = 0..57: precipitation 600 + 3k, drains 100 + k,
    // 200 + 2k, 50 + k, 10 + k; the sum of k is 1653.
    EXPECT_EQ(CUML(1998, 1), 58 * 600 + 3 * 1653);
    EXPECT_EQ(CUML(1998, 2), 58 * 100 + 1653);
    EXPECT_EQ(CUML(1998, 3), 58 * 200 + 2 * 1653);
    EXPECT_EQ(CUML(1998, 4), 58 * 50 + 1653);
    EXPECT_EQ(CUML(1998, 5), 58 * 10 + 1653);
}

TEST_F(LoadTables, LeavesTheFileAtItsFirstRecord) {
    load(plainFile(60));
    UNTJAAR0::readRecord();
    EXPECT_EQ(std::string(UNTJAAR0::REC.DATA.data(), UNTJAAR0::REC.DATA.size()), plainRecordText(0));
}

TEST_F(LoadTables, FileOf57RecordsEndsWithReadError) {
    try {
        load(plainFile(57));
        FAIL() << "no run-time error";
    } catch (const RunError& error) {
        EXPECT_EQ(error.code, 100);
    }
}

}  // namespace
