// The dotted grid of the four yearly charts (menu items 5 to 8), pixel for
// pixel. A dotted line lights three pixels and skips three, counted from its
// first end point, so each grid line shows the direction it was drawn in:
// the drain chart draws its grid columns from the time axis up, the others
// from the top down, and every chart its grid rows from x = 35 to the right.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chart_pictures.h"
#include "fixtures.h"
#include "lysimeter_views.h"

namespace {

using namespace testing_support;
using chart_pictures::BLUE;
using chart_pictures::YELLOW;

constexpr int AXIS = 410;  // the time axis
constexpr int GRID_COLUMNS[] = {135, 235, 335, 435, 535};
constexpr auto LIGHTGRAY = static_cast<std::uint8_t>(bgi::LightGray);

// Whether the pixel `distance` pixels from a dotted line's first end point is lit.
bool dotLit(int distance) { return distance % 6 < 3; }

struct ChartGrid {
    const char* name;
    int menuItem;
    int top;  // where the value axis and the grid columns begin
    std::vector<int> rows;
    bool columnsUpward;  // drawn from the time axis to `top`
    std::uint8_t ink;
};

TEST(ChartFrames, DottedGridRowsAndColumnsStartWhereEachChartDrawsThem) {
    // Rows from 410 - 70, 75 and 80 pixels per step.
    const ChartGrid charts[] = {
        {"precipitation and drain", 5, 16, {340, 270, 200, 130, 60}, true, YELLOW},
        {"useful precipitation", 6, 35, {335, 260, 185, 110}, false, YELLOW},
        {"precipitation and evaporation", 7, 16, {340, 270, 200, 130, 60}, false, LIGHTGRAY},
        {"cumulative", 8, 16, {330, 250, 170, 90}, false, YELLOW},
    };
    // Every value 0: the lines lie on the time axis, and no text of the
    // Dutch lysimeter-1 views crosses a grid line.
    const ScratchFolder dir;
    writeFamily(dir.path(), 58, [](int, int) { return YearRecord{}; });

    for (const ChartGrid& chart : charts) {
        SCOPED_TRACE(chart.name);
        const Frame frame = lysimeter_views::chartView(dir.path(), chart.menuItem, 1, 1);
        auto onColumn = [&](int x, int y) {
            for (const int column : GRID_COLUMNS)
                if (x == column) return dotLit(chart.columnsUpward ? AXIS - y : y - chart.top);
            return false;
        };
        auto onRow = [&](int x, int y) {
            for (const int row : chart.rows)
                if (y == row) return dotLit(x - 35);
            return false;
        };
        // The pixels from (x1, y1) to (x2, y2), a row or a column, as the grid
        // lights them; names the first that differs.
        auto gridLine = [&](int x1, int y1, int x2, int y2) -> ::testing::AssertionResult {
            for (int y = y1; y <= y2; ++y)
                for (int x = x1; x <= x2; ++x) {
                    const std::uint8_t expected = onColumn(x, y) || onRow(x, y) ? chart.ink : BLUE;
                    if (pixel(frame, x, y) != expected)
                        return ::testing::AssertionFailure() << "at (" << x << ", " << y << "): "
                                                             << int(pixel(frame, x, y)) << " instead of "
                                                             << int(expected);
                }
            return ::testing::AssertionSuccess();
        };
        // Off the value axis, and short of the thick lines on the time axis.
        for (const int row : chart.rows) EXPECT_TRUE(gridLine(36, row, 610, row)) << "row " << row;
        for (const int column : GRID_COLUMNS)
            EXPECT_TRUE(gridLine(column, chart.top + 1, column, AXIS - 5)) << "column " << column;
    }
}

}  // namespace
