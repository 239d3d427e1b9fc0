// The run-time error report: its exact text, the window closed before any
// handler runs, and the real ending (report on stderr, exit code).
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "backend.h"
#include "headless.h"
#include "runerror.h"

namespace {

struct ReportCase {
    const char* name;
    int code;
    std::vector<std::uintptr_t> offsets;
    const char* expected;
};

TEST(RunErrorReport, TextForGivenOffsets) {
    const std::vector<ReportCase> cases = {
        {"failing place only", 2, {0xABCD}, "Runtime error 2 at $0000ABCD\n\n"},
        {"calling levels follow", 100, {0x1A2B3C, 0x10, 0xDEADBEEF},
         "Runtime error 100 at $001A2B3C\n  $00000010\n  $DEADBEEF\n\n"},
        {"no place known", 2, {}, "Runtime error 2 at $00000000\n\n"},
        {"only the low 32 bits", 3, {0x123456789AULL}, "Runtime error 3 at $3456789A\n\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::formatRunErrorReport(c.code, c.offsets.data(), static_cast<int>(c.offsets.size())),
                  c.expected)
            << c.name;
    }
}

struct Stopped {
    int code;
};

[[noreturn]] void throwStopped(int code) { throw Stopped{code}; }

TEST(RunError, ClosesTheWindowBeforeTheHandler) {
    platform::HeadlessBackend window({});
    platform::installBackend(&window);
    std::string error;
    ASSERT_TRUE(window.open("title", error));
    platform::setRunErrorHandler(throwStopped);

    int stoppedWith = -1;
    try {
        platform::runError(100);
    } catch (const Stopped& stopped) {
        stoppedWith = stopped.code;
    }
    EXPECT_EQ(stoppedWith, 100);
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.closeCount(), 1);

    platform::setRunErrorHandler(nullptr);
    platform::installBackend(nullptr);
}

[[noreturn]] __attribute__((noinline)) void failingPlace() { platform::runError(2); }

// The child's standard error as a whole against an ECMAScript regular
// expression. GoogleTest's own death-test regexes are POSIX ones on Linux but
// a small subset on Windows, without classes, counts or groups.
class WholeOutputMatches : public testing::MatcherInterface<const std::string&> {
public:
    explicit WholeOutputMatches(std::string pattern) : pattern_(std::move(pattern)), regex_(pattern_) {}
    bool MatchAndExplain(const std::string& output, testing::MatchResultListener*) const override {
        return std::regex_match(output, regex_);
    }
    void DescribeTo(std::ostream* out) const override { *out << "matches " << pattern_; }

private:
    std::string pattern_;
    std::regex regex_;
};

TEST(RunErrorDeathTest, ReportsOnStderrAndExitsWithTheNumber) {
    // The caller and at least the test body above it are calling levels.
    EXPECT_EXIT(
        failingPlace(), testing::ExitedWithCode(2),
        testing::MakeMatcher(new WholeOutputMatches("Runtime error 2 at \\$[0-9A-F]{8}\n(  \\$[0-9A-F]{8}\n)+\n")));
}

}  // namespace
