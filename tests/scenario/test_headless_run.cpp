// The headless run itself: a run that ends in an exception of the program's
// own (not the end of its script, not a run-time error) passes it on and
// leaves nothing of itself behind for the next run.
#include <gtest/gtest.h>

#include <stdexcept>

#include "backend.h"
#include "fixtures.h"
#include "headless_run.h"
#include "untjaar0.h"

namespace {

using namespace testing_support;

TEST(HeadlessRun, AnEscapingExceptionLeavesNoBackendAndNoOpenFile) {
    const ScratchFolder family = scratchFamily([](int, int) { return YearRecord{}; });
    const auto failingEntry = [] {
        UNTJAAR0::openStartupFile();
        throw std::runtime_error("a fault in the program");
        return 0;
    };
    EXPECT_THROW(headless::runEntry(family.path(), {}, failingEntry), std::runtime_error);
    EXPECT_EQ(platform::installedBackend(), nullptr);
    EXPECT_LT(UNTJAAR0::F.descriptor, 0);
}

}  // namespace
