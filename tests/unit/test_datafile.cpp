// The shared data file's steps on temporary folders: name lookup without
// regard to case, read-only opening, switching, rewinding, seeking, counting
// whole records, and the run-time error code of every failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "fixtures.h"
#include "runerror.h"
#include "scenario.h"
#include "untjaar0.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

struct RunErrorCode {
    int code;
};

[[noreturn]] void throwCode(int code) { throw RunErrorCode{code}; }

// The run-time error code a step ends with, or 0 when it succeeds.
int errorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const RunErrorCode& error) {
        return error.code;
    }
    return 0;
}

// `count` records of option `option`: the tag digit is the option, the
// precipitation the record's number, so each record is told apart.
std::string records(int count, int option) {
    std::string bytes;
    for (int k = 0; k < count; ++k) {
        YearRecord r;
        r.year = 1941 + k;
        r.precipitation = k;
        bytes += formatRecord(r, static_cast<char>('0' + option));
    }
    return bytes;
}

std::string recordOf(const std::string& bytes, int k) { return bytes.substr(61 * k, 61); }

std::string lastRead() { return std::string(UNTJAAR0::REC.DATA.begin(), UNTJAAR0::REC.DATA.end()); }

class DataFile : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(dir_.path());
        platform::setRunErrorHandler(throwCode);
    }
    void TearDown() override {
        if (UNTJAAR0::F.descriptor >= 0) ::close(UNTJAAR0::F.descriptor);
        UNTJAAR0::F.descriptor = -1;
        platform::setRunErrorHandler(nullptr);
        fs::current_path(previous_);
    }
    void write(const std::string& name, const std::string& bytes) { writeBytes(dir_ / name, bytes); }

    fs::path previous_;
    ScratchFolder dir_;
};

// More records than one read fetches (64), so reading goes on across reads.
TEST_F(DataFile, StartupOpensTheLowerCaseFileAndReadsInOrder) {
    const std::string bytes = records(150, 3);
    write("torvelin.vs3", bytes);
    UNTJAAR0::openStartupFile();
    EXPECT_EQ(UNTJAAR0::activeOption(), 3);
    EXPECT_EQ(UNTJAAR0::recordCount(), 150);
    for (int k = 0; k < 150; ++k) {
        UNTJAAR0::readRecord();
        EXPECT_EQ(lastRead(), recordOf(bytes, k)) << "record " << k;
    }
    EXPECT_EQ(errorOf(UNTJAAR0::readRecord), 100);
}

TEST_F(DataFile, TheExactNameComesBeforeACaseInsensitiveMatch) {
    write("torvelin.vs3", records(2, 1));
    write("TORVELIN.VS3", records(2, 3));
    UNTJAAR0::openStartupFile();
    UNTJAAR0::readRecord();
    EXPECT_EQ(lastRead(), recordOf(records(2, 3), 0));
}

TEST_F(DataFile, SwitchingOpensUpperCaseOptionFilesFromTheirFirstRecord) {
    write("torvelin.vs3", records(2, 3));
    write("TORVELIN.VS5", records(4, 5));
    write("Torvelin.Vs7", records(3, 7));
    UNTJAAR0::openStartupFile();
    UNTJAAR0::readRecord();
    UNTJAAR0::switchToOption(5);
    EXPECT_EQ(UNTJAAR0::activeOption(), 5);
    EXPECT_EQ(UNTJAAR0::recordCount(), 4);
    UNTJAAR0::readRecord();
    EXPECT_EQ(lastRead(), recordOf(records(4, 5), 0));
    UNTJAAR0::switchToOption(7);
    EXPECT_EQ(UNTJAAR0::activeOption(), 7);
    UNTJAAR0::readRecord();
    EXPECT_EQ(lastRead(), recordOf(records(3, 7), 0));
    UNTJAAR0::closeFile();
    EXPECT_LT(UNTJAAR0::F.descriptor, 0);
}

TEST_F(DataFile, RewindAndSeekPositionTheNextRead) {
    const std::string bytes = records(5, 3);
    write("TORVELIN.VS3", bytes);
    UNTJAAR0::openStartupFile();
    UNTJAAR0::readRecord();
    UNTJAAR0::readRecord();
    UNTJAAR0::rewindFile();
    UNTJAAR0::readRecord();
    EXPECT_EQ(lastRead(), recordOf(bytes, 0));
    UNTJAAR0::seekRecord(4);
    UNTJAAR0::readRecord();
    EXPECT_EQ(lastRead(), recordOf(bytes, 4));
    EXPECT_EQ(errorOf(UNTJAAR0::readRecord), 100);
    EXPECT_EQ(errorOf([] { UNTJAAR0::seekRecord(-1); }), 25);
}

// Records are bytes: a CR, an LF or a 0x1A (the end-of-file mark of a
// text-mode read on Windows) inside a record is read as it stands, and the
// record after it starts at its own 61 bytes.
TEST_F(DataFile, ControlBytesInsideARecordAreReadAsTheyStand) {
    const std::string plain = records(3, 3);
    std::string first = recordOf(plain, 0);
    first[4] = '\r';                       // column 5, between tag and year
    first.replace(9, 2, "\r\n");           // columns 10-11
    first.replace(41, 3, "\x1a\n\x1a");    // columns 42-44
    first.back() = '\r';                   // column 61
    std::string second = recordOf(plain, 1);
    second[0] = '\x1a';
    const std::string bytes = first + second + recordOf(plain, 2);
    ASSERT_EQ(bytes.size(), 3u * 61u);
    write("torvelin.vs3", bytes);

    UNTJAAR0::openStartupFile();
    EXPECT_EQ(UNTJAAR0::recordCount(), 3);
    for (int k = 0; k < 3; ++k) {
        UNTJAAR0::readRecord();
        EXPECT_EQ(lastRead(), recordOf(bytes, k)) << "record " << k;
    }
    EXPECT_EQ(errorOf(UNTJAAR0::readRecord), 100);
}

// A rewind opens the entry found at the first open again; when that entry has
// gone it looks the name up afresh, and a file put in its place is read anew.
TEST_F(DataFile, RewindReopensTheEntryFoundFirstAndLooksAgainWhenItHasGone) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows refuses to replace, rename or remove a file that the program holds open";
#endif
    write("Torvelin.vs3", records(2, 1));
    UNTJAAR0::openStartupFile();
    UNTJAAR0::readRecord();
    EXPECT_EQ(lastRead(), recordOf(records(2, 1), 0));

    write("new", records(2, 2));  // replaced by another file
    fs::rename(dir_ / "new", dir_ / "Torvelin.vs3");
    UNTJAAR0::rewindFile();
    UNTJAAR0::readRecord();
    EXPECT_EQ(lastRead(), recordOf(records(2, 2), 0));

    fs::rename(dir_ / "Torvelin.vs3", dir_ / "torvelin.VS3");  // renamed in another case
    UNTJAAR0::rewindFile();
    UNTJAAR0::readRecord();
    EXPECT_EQ(lastRead(), recordOf(records(2, 2), 0));

    fs::remove(dir_ / "torvelin.VS3");
    EXPECT_EQ(errorOf(UNTJAAR0::rewindFile), 2);
    EXPECT_LT(UNTJAAR0::F.descriptor, 0);

    write("TORVELIN.VS3", records(2, 4));  // back under the assigned name
    UNTJAAR0::rewindFile();
    UNTJAAR0::readRecord();
    EXPECT_EQ(lastRead(), recordOf(records(2, 4), 0));
}

TEST_F(DataFile, APartialTrailingRecordIsNeitherCountedNorRead) {
    const std::string bytes = records(2, 3);
    write("torvelin.vs3", bytes + recordOf(bytes, 0).substr(0, 60));
    UNTJAAR0::openStartupFile();
    EXPECT_EQ(UNTJAAR0::recordCount(), 2);
    UNTJAAR0::readRecord();
    UNTJAAR0::readRecord();
    EXPECT_EQ(errorOf(UNTJAAR0::readRecord), 100);
}

TEST_F(DataFile, AWriteProtectedFileOpens) {
    write("torvelin.vs3", records(1, 3));
    fs::permissions(dir_ / "torvelin.vs3", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    UNTJAAR0::openStartupFile();
    UNTJAAR0::readRecord();
    EXPECT_EQ(lastRead(), recordOf(records(1, 3), 0));
    // Windows deletes no read-only file, so the folder could not be removed.
    fs::permissions(dir_ / "torvelin.vs3", fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(DataFile, FailuresEndWithTheirCodes) {
    EXPECT_EQ(errorOf(UNTJAAR0::openStartupFile), 2);
    EXPECT_LT(UNTJAAR0::F.descriptor, 0);

    fs::create_directory(dir_ / "torvelin.vs3");
    EXPECT_EQ(errorOf(UNTJAAR0::openStartupFile), 5);
    EXPECT_LT(UNTJAAR0::F.descriptor, 0);
    fs::remove(dir_ / "torvelin.vs3");

    write("torvelin.vs3", records(1, 3));
    UNTJAAR0::openStartupFile();
    // An option outside the family is refused before anything is closed.
    EXPECT_EQ(errorOf([] { UNTJAAR0::switchToOption(8); }), 201);
    EXPECT_EQ(errorOf([] { UNTJAAR0::switchToOption(0); }), 201);
    EXPECT_GE(UNTJAAR0::F.descriptor, 0);
    // A missing option file is found after the open file was closed.
    EXPECT_EQ(errorOf([] { UNTJAAR0::switchToOption(4); }), 2);
    EXPECT_LT(UNTJAAR0::F.descriptor, 0);
    EXPECT_EQ(UNTJAAR0::activeOption(), 4);
    // Every step on a closed file.
    EXPECT_EQ(errorOf(UNTJAAR0::readRecord), 103);
    EXPECT_EQ(errorOf([] { UNTJAAR0::seekRecord(0); }), 103);
    EXPECT_EQ(errorOf([] { (void)UNTJAAR0::recordCount(); }), 103);
    EXPECT_EQ(errorOf(UNTJAAR0::closeFile), 103);
}

TEST_F(DataFile, AMissingStartupFileEndsTheProgramBeforeAnyWindow) {
    write("torvelin.vs4", records(58, 4));
    const RunResult run = runProgram(dir_.path(), steps({keys::ENTER}));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.windowOpens, 0);
    EXPECT_TRUE(run.frames.empty());
}

}  // namespace
