// Keys typed while a screen is still being drawn are dropped: every screen
// empties the key buffer before it waits. A run with such keys before every
// wait must show the same pictures at the same waits, and end the same way,
// as the run without them; each of these keys would move or confirm
// something if it were read.
#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "scenario.h"

using namespace testing_support;

namespace {

TEST(TypedAhead, KeysTypedWhileAScreenIsDrawnAreDropped) {
    const ScratchFolder dir = scratchFamily([](int option, int year) {
        YearRecord r;
        r.year = year;
        r.precipitation = 650 + year % 30 * 7;
        r.drains = {300 + option, 260, 200 - option, 150};
        r.heightsDm = {0, 0, year - 1930, year - 1935};
        return r;
    });
    // From the listing or a chart's bar back to the menu: five steps right to
    // Stop, then Enter.
    const Script leaveBar = steps({keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::ENTER});
    const struct {
        const char* name;
        Script script;
    } cases[] = {
        {"the language screen and the menu", steps({keys::RIGHT, keys::ENTER, keys::DOWN, keys::DOWN, keys::UP})},
        {"the listing", toMenuItem(1) + steps({keys::RIGHT, keys::RIGHT, keys::ENTER, keys::LEFT, keys::ENTER}) +
                            leaveBar + steps({keys::DOWN})},
        {"a chart", toMenuItem(5) + steps({keys::RIGHT, keys::ENTER, keys::LEFT, keys::ENTER}) + leaveBar +
                        steps({keys::DOWN})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult clean = runProgram(dir.path(), c.script);
        // Enter confirms on every screen, Down moves.
        const RunResult typed = runProgram(dir.path(), typedWhileDrawing(c.script, keys::ENTER + keys::DOWN));
        ASSERT_TRUE(clean.scriptEnded);
        EXPECT_TRUE(typed.scriptEnded);
        ASSERT_EQ(typed.frames.size(), clean.frames.size());
        for (std::size_t i = 0; i < clean.frames.size(); ++i)
            EXPECT_TRUE(typed.frames[i] == clean.frames[i]) << "the picture at wait " << i;
    }
}

}  // namespace
