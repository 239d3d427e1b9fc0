// Bad data files: each gets a defined outcome (the program draws what it can
// and ends with exit code 0, or it ends with its documented run-time error),
// never a crash or a hang, and the files are never written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "fixtures.h"
#include "scenario.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

YearRecord ordinaryYear(int, int year) {
    YearRecord r;
    r.precipitation = 700 + (year % 7) * 20;
    r.drains = {300, 250, 200, 150};
    r.heightsDm = {year > 1942 ? year - 1940 : 0, 0, 0, 0};
    return r;
}

std::string records(int count, char tag = '3') {
    std::string bytes;
    for (int k = 0; k < count; ++k) {
        YearRecord r = ordinaryYear(3, 1941 + k);
        r.year = 1941 + k;
        bytes += formatRecord(r, tag);
    }
    return bytes;
}

// The whole visit: every menu item in turn, each screen left (STOP is item 8
// of the bars, five steps right of item 3), then Stop.
Script visitEveryScreen() {
    const Script leaveBar = steps({keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::ENTER});
    Script script = steps({keys::ENTER, keys::ENTER}) + leaveBar;  // language, listing
    script = script + steps({keys::DOWN, keys::ENTER, keys::ENTER});  // programme
    script = script + steps({keys::DOWN, keys::ENTER, keys::ENTER});  // deciduous heights
    script = script + steps({keys::DOWN, keys::ENTER, keys::ENTER});  // pine heights
    for (int chart = 5; chart <= 8; ++chart) script = script + steps({keys::DOWN, keys::ENTER}) + leaveBar;
    return script + steps({keys::DOWN, keys::ENTER});  // Stop
}

std::map<fs::path, std::string> contentsOf(const fs::path& directory) {
    std::map<fs::path, std::string> contents;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        contents[entry.path()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return contents;
}

struct BadFileCase {
    const char* name;
    std::string startupFile;  // the bytes of torvelin.vs3
    int exitCode;             // of the whole visit
};

std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

std::string everyField(const std::string& water, const std::string& height) {
    std::string bytes;
    for (int k = 0; k < 58; ++k) {
        std::string record = records(1);
        for (int g = 1; g <= 5; ++g) record = withColumns(record, 6 * g + 6, water);
        for (int t = 1; t <= 4; ++t) record = withColumns(record, 4 * t + 41, height);
        bytes += record;
    }
    return bytes;
}

std::string crlfLines() {
    std::string bytes;
    for (int k = 0; k < 58; ++k) bytes += records(1).substr(0, 60) + "\r\n";
    return bytes;
}

std::string withNulInEveryColumn() {
    std::string bytes = records(58);
    for (std::size_t i = 0; i < bytes.size(); i += 7) bytes[i] = '\0';
    return bytes;
}

void PrintTo(const BadFileCase& badFile, std::ostream* out) { *out << badFile.name; }

class BadFiles : public ::testing::TestWithParam<BadFileCase> {};

}  // namespace

TEST_P(BadFiles, VisitEndsAsDocumentedAndWritesNothing) {
    const BadFileCase& c = GetParam();
    const ScratchFolder dir;
    writeFamily(dir.path(), 58, ordinaryYear);
    writeBytes(dir / "torvelin.vs3", c.startupFile);
    const auto before = contentsOf(dir.path());

    const RunResult result = runProgram(dir.path(), visitEveryScreen());

    EXPECT_FALSE(result.scriptEnded) << "the program waited for more keys than the visit has";
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.windowCloses, result.windowOpens);
    EXPECT_EQ(contentsOf(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    ::testing::Values(BadFileCase{"empty", "", 100}, BadFileCase{"records23", records(23), 100},
                      BadFileCase{"records24", records(24), 100}, BadFileCase{"records57", records(57), 100},
                      BadFileCase{"records58", records(58), 0},
                      BadFileCase{"partialTrailingRecord", records(58) + records(1).substr(0, 30), 0},
                      BadFileCase{"binaryGarbage", garbage(61 * 58, 7), 0},
                      BadFileCase{"nulBytes", withNulInEveryColumn(), 0},
                      BadFileCase{"crlfLineEnds", crlfLines(), 0},
                      BadFileCase{"allNines", everyField("99999", "9999"), 0},
                      BadFileCase{"allNegative", everyField("-9999", "-999"), 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Entries that open without being data files: each must be refused with
// error 5 at once, not waited on (a FIFO blocks an ordinary open until a
// writer comes) and not read (a device may never end).
void makeDirectory(const fs::path& entry) { fs::create_directory(entry); }
#ifndef _WIN32
void makeFifo(const fs::path& entry) { ASSERT_EQ(::mkfifo(entry.c_str(), 0644), 0); }
void makeDevice(const fs::path& entry) { fs::create_symlink("/dev/zero", entry); }
void makeSocket(const fs::path& entry) {
    // Bound by its name in the folder: a socket's full path may exceed the
    // 108 bytes of an address.
    const fs::path previous = fs::current_path();
    fs::current_path(entry.parent_path());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    entry.filename().string().copy(address.sun_path, sizeof address.sun_path - 1);
    const int bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(socket);
    fs::current_path(previous);
    ASSERT_EQ(bound, 0);
}
#endif

TEST(BadFiles, AnEntryThatIsNoRegularFileIsAccessDeniedWithoutWaiting) {
    struct Kind {
        const char* name;
        void (*make)(const fs::path&);
    };
    struct Moment {
        const char* name;
        const char* file;
        Script script;
        int windowOpens;
    };
#ifdef _WIN32
    // FIFOs, sockets and device links are POSIX entries.
    const Kind kinds[] = {{"folder", makeDirectory}};
#else
    const Kind kinds[] = {{"folder", makeDirectory}, {"FIFO", makeFifo}, {"socket", makeSocket}, {"device", makeDevice}};
    // A hang ends the test process instead of holding the suite.
    ::alarm(60);
#endif
    // At start-up before any window; at a switch from chart 5 to "1mar".
    const Moment moments[] = {{"start-up", "torvelin.vs3", visitEveryScreen(), 0},
                              {"switch", "torvelin.vs5", toMenuItem(5) + steps({keys::RIGHT, keys::RIGHT, keys::ENTER}), 1}};
    for (const Kind& kind : kinds) {
        for (const Moment& moment : moments) {
            SCOPED_TRACE(std::string(kind.name) + " at " + moment.name);
            const ScratchFolder dir;
            writeFamily(dir.path(), 58, ordinaryYear);
            fs::remove(dir / moment.file);
            kind.make(dir / moment.file);

            const RunResult result = runProgram(dir.path(), moment.script);

            EXPECT_EQ(result.exitCode, 5);
            EXPECT_EQ(result.windowOpens, moment.windowOpens);
            EXPECT_EQ(result.windowCloses, result.windowOpens);
        }
    }
#ifndef _WIN32
    ::alarm(0);
#endif
}

// A file that cannot be read for lack of rights. Root reads everything, so
// as root the run is made in a child process with the rights of "nobody",
// working in the scratch folder from the start: the folders above it (a
// private home or temporary folder) may be closed to that user.
TEST(BadFiles, UnreadableStartupFileIsAccessDenied) {
#ifdef _WIN32
    GTEST_SKIP() << "taking read access away needs a Windows ACL, which this test does not set "
                    "(chmod sets only the read-only attribute)";
#else
    const ScratchFolder dir;
    writeFamily(dir.path(), 58, ordinaryYear);
    fs::permissions(dir / "torvelin.vs3", fs::perms::none);

    int exitCode = -1;
    if (::geteuid() != 0) {
        exitCode = runProgram(dir.path(), visitEveryScreen()).exitCode;
    } else {
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            constexpr uid_t nobody = 65534;
            if (::chdir(dir.path().c_str()) != 0) ::_exit(97);
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(98);
            ::_exit(runProgram(".", visitEveryScreen()).exitCode);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        exitCode = WEXITSTATUS(status);
    }
    EXPECT_EQ(exitCode, 5);
#endif
}

// The file changes while the program waits in the main menu: it is read
// afresh by the next screen, so a shrunk file ends the charts with error 100
// and a grown one is shown whole.
TEST(BadFiles, FileChangingBetweenScreens) {
    struct Change {
        int recordsBefore, recordsAfter, exitCode;
    };
    for (const Change change : {Change{58, 30, 100}, Change{30, 60, 0}}) {
        const ScratchFolder dir;
        writeFamily(dir.path(), 58, ordinaryYear);
        writeBytes(dir / "torvelin.vs3", records(change.recordsBefore));

        Script script = visitEveryScreen();
        // The wait right after the listing was left: the main menu.
        script[8].beforeKeys = [&] { writeBytes(dir / "torvelin.vs3", records(change.recordsAfter)); };
        const RunResult result = runProgram(dir.path(), script);

        EXPECT_EQ(result.exitCode, change.exitCode) << change.recordsBefore << " -> " << change.recordsAfter;
    }
}
