// The exhibit's kiosk mode, headless on the backend's clock (nothing
// sleeps): after the idle time without a key, on any screen, and after Stop,
// the program begins again as at start-up, in the window it has; a key just
// before the idle time is an ordinary key; without kiosk mode no wait ends.
// "As at start-up" is measured against a fresh run of the same keys.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "fixtures.h"
#include "kiosk_mode.h"
#include "scenario.h"

namespace {

using namespace testing_support;
using std::chrono::milliseconds;

constexpr int IDLE_SECONDS = 120;
constexpr milliseconds IDLE{IDLE_SECONDS * 1000};

// Kiosk mode for one test, left however the test ends.
class KioskMode {
public:
    KioskMode() { platform::setKioskMode(IDLE_SECONDS); }
    ~KioskMode() { platform::setKioskMode(0); }
    KioskMode(const KioskMode&) = delete;
    KioskMode& operator=(const KioskMode&) = delete;
};

// Option k holds k * 100 mm of precipitation and k * 50 mm in every drain:
// a chart shows which file is open.
YearRecord flatByOption(int option, int) {
    YearRecord r;
    r.precipitation = 100 * option;
    r.drains = {50 * option, 50 * option, 50 * option, 50 * option};
    return r;
}

// `script` with its first step's keys coming `after` its first wait began.
Script delayed(Script script, milliseconds after) {
    script.front().after = after;
    return script;
}

// Where a visitor leaves the program, reached from start-up.
struct Place {
    const char* name;
    Script keys;
};

std::vector<Place> places() {
    return {
        {"the language screen on English", steps({keys::RIGHT})},
        {"the listing, a page down", toMenuItem(1) + steps({keys::PGDN})},
        {"the menu on item 3", steps({keys::ENTER, keys::DOWN, keys::DOWN})},
        {"the precipitation chart with option 7's file open",
         toMenuItem(5) + steps({keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::ENTER})},
    };
}

// What the next visitor does: the precipitation chart, which shows the file
// that is open.
const Script NEXT_VISIT = toMenuItem(5);

void expectFreshVisit(const RunResult& run, std::size_t from, const RunResult& fresh) {
    ASSERT_GE(run.frames.size(), from + NEXT_VISIT.size() + 1);
    for (std::size_t i = 0; i <= NEXT_VISIT.size(); ++i)
        EXPECT_EQ(run.frames[from + i], fresh.frames[i]) << "wait " << i << " of the next visit";
    EXPECT_EQ(run.windowOpens, 1);
    EXPECT_EQ(run.windowCloses, 0) << "the window stays open";
}

TEST(Kiosk, AfterTheIdleTimeOnAnyScreenTheNextVisitorFindsTheStart) {
    const auto family = scratchFamily(flatByOption);
    const RunResult fresh = runProgram(family.path(), NEXT_VISIT);
    ASSERT_TRUE(fresh.scriptEnded);
    const KioskMode kiosk;
    for (const Place& place : places()) {
        SCOPED_TRACE(place.name);
        // The next visitor's first key comes the idle time after the last
        // one: the wait at the place ends without it, the language screen
        // waits for it.
        const RunResult run = runProgram(family.path(), place.keys + delayed(NEXT_VISIT, IDLE));
        ASSERT_TRUE(run.scriptEnded);
        ASSERT_EQ(run.frames.size(), place.keys.size() + 1 + NEXT_VISIT.size() + 1);
        EXPECT_NE(run.frames[place.keys.size()], fresh.frames[0]) << "the place is not the start";
        expectFreshVisit(run, place.keys.size() + 1, fresh);
    }
}

TEST(Kiosk, AKeyJustBeforeTheIdleTimeIsAnOrdinaryKey) {
    const auto family = scratchFamily(flatByOption);
    for (const Place& place : places()) {
        SCOPED_TRACE(place.name);
        const Script script = place.keys + delayed(steps({keys::DOWN, keys::ENTER}), IDLE - milliseconds(1));
        const RunResult plain = runProgram(family.path(), script);
        const KioskMode kiosk;
        const RunResult run = runProgram(family.path(), script);
        ASSERT_TRUE(run.scriptEnded);
        EXPECT_EQ(run.frames, plain.frames);
    }
}

TEST(Kiosk, StopBeginsAgainInsteadOfEnding) {
    const auto family = scratchFamily(flatByOption);
    const RunResult fresh = runProgram(family.path(), NEXT_VISIT);
    const KioskMode kiosk;
    // Stop is menu item 9; the second visit comes at once.
    const Script stop = toMenuItem(9);
    const RunResult run = runProgram(family.path(), stop + NEXT_VISIT);
    ASSERT_TRUE(run.scriptEnded) << "the program ended with " << run.exitCode;
    ASSERT_EQ(run.frames.size(), stop.size() + NEXT_VISIT.size() + 1);
    expectFreshVisit(run, stop.size(), fresh);
}

TEST(Kiosk, TheLanguageScreenWaitsAgainEachIdleTime) {
    const auto family = scratchFamily(flatByOption);
    const RunResult fresh = runProgram(family.path(), NEXT_VISIT);
    const KioskMode kiosk;
    // Nobody for three idle times and a bit.
    const RunResult run = runProgram(family.path(), delayed(NEXT_VISIT, 3 * IDLE + milliseconds(500)));
    ASSERT_TRUE(run.scriptEnded);
    ASSERT_EQ(run.frames.size(), 3 + NEXT_VISIT.size() + 1);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(run.frames[i], fresh.frames[0]) << "idle wait " << i;
    expectFreshVisit(run, 3, fresh);
}

TEST(Kiosk, WithoutKioskModeAWaitHasNoEnd) {
    const auto family = scratchFamily(flatByOption);
    for (const Place& place : places()) {
        SCOPED_TRACE(place.name);
        const Script next = steps({keys::DOWN, keys::ENTER});
        const RunResult soon = runProgram(family.path(), place.keys + next);
        const RunResult late = runProgram(family.path(), place.keys + delayed(next, std::chrono::hours(10)));
        ASSERT_TRUE(late.scriptEnded);
        EXPECT_EQ(late.frames, soon.frames);
    }
}

}  // namespace
