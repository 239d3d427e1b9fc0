// The chart rows: each formula against values worked out by hand, with the
// exact halves that must go to the even neighbour and the 16-bit clamping.
#include <gtest/gtest.h>

#include <cstdint>

#include "untjaar4/rows.h"

namespace {

using UNTJAAR4::amountRow;
using UNTJAAR4::heightRow;
using UNTJAAR4::percentageRow;
using UNTJAAR4::totalRow;

struct Case {
    double value;
    int row;
};

TEST(Rows, AmountIs410Minus035PerMillimetre) {
    const Case cases[] = {
        {0, 410},   {200, 340},  {1000, 60},
        {10, 406},   // 406.5 -> even 406
        {30, 400},   // 399.5 -> even 400
        {650, 182},  // 182.5 -> even 182
        {850, 112},  // 112.5 -> even 112
        {1, 410},    // 409.65
        {1173, -1},  // -0.55: above the window
        {-100, 445},  // a negative amount lies below the axis
        {99999, -32768},  // 410 - 34999.65 leaves 16 bits: clamped
        {-99999, 32767},
    };
    for (const Case& c : cases) EXPECT_EQ(amountRow(c.value), c.row) << "mm = " << c.value;
}

TEST(Rows, PercentageIs410Minus375TimesShare) {
    struct PercentCase {
        double drain, precipitation;
        int row;
    };
    const PercentCase cases[] = {
        {800, 800, 35},    // 100 %
        {0, 800, 410},     // 0 %
        {160, 800, 335},   // 20 %
        {1, 2, 222},       // 222.5 -> even 222
        {1, 8, 363},       // 363.125
        {300, 800, 269},   // 269.375
        {-400, 800, 598},  // negative drain: 597.5 -> even 598
        {99999, 1, -32768},
    };
    for (const auto& c : cases) {
        std::int16_t row = 0;
        ASSERT_TRUE(percentageRow(c.drain, c.precipitation, row)) << c.drain << "/" << c.precipitation;
        EXPECT_EQ(row, c.row) << c.drain << "/" << c.precipitation;
    }
}

TEST(Rows, PercentageOfNoPrecipitationIsUndefined) {
    std::int16_t row = 123;
    EXPECT_FALSE(percentageRow(0, 0, row));
    EXPECT_FALSE(percentageRow(250, 0, row));
    EXPECT_EQ(row, 123);
}

TEST(Rows, HeightsRoundHalvesToEven) {
    struct HeightCase {
        double metres;
        int pixelsPerMetre, row;
    };
    const HeightCase cases[] = {
        {1.3, 35, 360},  // 360.5 -> even 360
        {1.5, 35, 354},  // 353.5 -> even 354
        {0.1, 35, 402},  // 402.5 -> even 402
        {0.3, 35, 396},  // 395.5 -> even 396
        {4.0, 35, 266},
        {0.1, 38, 402},  // 402.2
        {8.0, 38, 102},
        {999.9, 35, -32768},  // 406 - 34996.5 leaves 16 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(heightRow(c.metres, c.pixelsPerMetre), c.row) << c.metres << " m at " << c.pixelsPerMetre;
}

TEST(Rows, TotalIs410Minus0008PerMillimetre) {
    const Case cases[] = {
        {0, 410},       {10000, 330},  {40000, 90},  {125, 409},
        {187, 409},     // 408.504
        {62, 410},      // 409.504
        {-5000, 450},   // a negative total lies below the axis
        {60000, -70},   // above the window
        {5000000, -32768},
    };
    for (const Case& c : cases) EXPECT_EQ(totalRow(c.value), c.row) << "mm = " << c.value;
}

}  // namespace
