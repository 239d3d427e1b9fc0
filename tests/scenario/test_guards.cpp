// Screens started on their own with a language or a year-change option that
// the program never passes. One rule holds for all of them: a language
// outside 1..3 shows the Dutch texts, an option outside 1..7 shows no stamp,
// and nothing throws or reads outside its tables (the sanitized run checks
// the reads).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "chart_pictures.h"
#include "fixtures.h"
#include "graph.h"
#include "scenario.h"
#include "untgraphics.h"
#include "untjaar0.h"
#include "untjaar1.h"
#include "untjaar2.h"
#include "untjaar3.h"
#include "untjaar4.h"

namespace {

using namespace testing_support;
using chart_pictures::Box;

constexpr std::int16_t DUTCH = 1, ENGLISH = 2;
constexpr int LOWEST = std::numeric_limits<std::int16_t>::min();
constexpr int HIGHEST = std::numeric_limits<std::int16_t>::max();
constexpr Box WHOLE_SCREEN{0, 0, 639, 479};

struct Screen {
    const char* name;
    void (*show)(std::int16_t TAAL);
};
const Screen SCREENS[] = {
    {"listing", UNTJAAR1::SCHERMLISTING},     {"programme", UNTJAAR2::MEETPROGRAMMA},
    {"deciduous", UNTJAAR3::LOOFBOMEN},       {"pines", UNTJAAR3::NAALDBOMEN},
    {"drains", UNTJAAR4::TOONDRAINS},         {"percentages", UNTJAAR4::TOONPERCENTAGES},
    {"evaporation", UNTJAAR4::TOONVERDAMPING}, {"cumulative", UNTJAAR4::TOONCUMULATIEF},
};

class Guards : public ::testing::Test {
protected:
    Guards() { writeFamily(dir_.path(), 58, [](int, int) { return YearRecord{}; }); }

    // The first picture of `screen` started with TAAL after the start-up
    // steps, with F's option set to `option` when one is given.
    Frame shown(const Screen& screen, std::int16_t TAAL, std::optional<std::int16_t> option = std::nullopt) {
        RunResult run;
        EXPECT_NO_THROW(run = headless::runEntry(dir_.path(), {}, [&] {
                            UNTJAAR0::openStartupFile();
                            UNTGRAPHICS::GRHAALDRIVER();
                            UNTGRAPHICS::GRNAARGRAP();
                            bgi::SetTextStyle(0, 0, 2);
                            if (option) UNTJAAR0::F.option = *option;
                            screen.show(TAAL);
                            return 0;
                        }))
            << screen.name << ", TAAL " << TAAL << ", option " << option.value_or(3);
        EXPECT_TRUE(run.scriptEnded) << screen.name << " ended with code " << run.exitCode;
        return run.frames.empty() ? Frame{} : run.frames.front();
    }

private:
    ScratchFolder dir_;
};

TEST_F(Guards, ALanguageOutsideOneToThreeShowsTheDutchScreen) {
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        const Frame dutch = shown(screen, DUTCH);
        for (const int TAAL : {0, 4, -1, LOWEST, HIGHEST}) {
            // An English visit first, so that no English text is left over.
            shown(screen, ENGLISH);
            EXPECT_TRUE(chart_pictures::sameArea(shown(screen, static_cast<std::int16_t>(TAAL)), dutch, WHOLE_SCREEN)) << "TAAL " << TAAL;
        }
    }
}

TEST_F(Guards, AnOptionOutsideOneToSevenShowsNoStamp) {
    struct Case {
        Screen screen;
        Box cells;  // the stamp's cells at text size 4
        Box clear;  // the part of them that nothing else covers
    };
    const Case cases[] = {
        // " 1jan" at (550, 406), right of the records' text.
        {SCREENS[0], {550, 406, 629, 437}, {557, 406, 629, 437}},
        // "1jan" at (255, 390), above the lines on the time axis.
        {SCREENS[4], {255, 390, 318, 421}, {255, 390, 318, 405}},
        {SCREENS[7], {255, 390, 318, 421}, {255, 390, 318, 405}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.name);
        const Frame stamped = shown(c.screen, DUTCH);
        ASSERT_GT(chart_pictures::countOf(stamped, c.clear, chart_pictures::YELLOW), 0) << "the 1jan stamp";
        const int clearPixels = (c.clear.x2 - c.clear.x1 + 1) * (c.clear.y2 - c.clear.y1 + 1);
        for (const int option : {0, 8, -1, LOWEST, HIGHEST}) {
            SCOPED_TRACE("option " + std::to_string(option));
            const Frame frame = shown(c.screen, DUTCH, static_cast<std::int16_t>(option));
            EXPECT_EQ(chart_pictures::countOf(frame, c.clear, chart_pictures::BLUE), clearPixels);
            // Outside the stamp's cells the screen is the stamped one.
            Frame expected = stamped;
            for (int y = c.cells.y1; y <= c.cells.y2; ++y)
                for (int x = c.cells.x1; x <= c.cells.x2; ++x) expected[y * platform::WIDTH + x] = pixel(frame, x, y);
            EXPECT_TRUE(chart_pictures::sameArea(frame, expected, WHOLE_SCREEN));
        }
    }
}

}  // namespace
