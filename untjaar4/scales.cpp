#include "untjaar4/scales.h"

#include <cstdio>

#include "graph.h"
#include "untjaar4/rows.h"

namespace UNTJAAR4 {

namespace {
// The two-digit years 41, 51, .. 91 at (35 + 100 HH, 414), HH = 0..5.
void drawYearLabels() {
    for (int HH = 0; HH <= 5; ++HH) outNumber(static_cast<std::int16_t>(35 + 100 * HH), 414, "%d", 41 + 10 * HH);
}
}  // namespace

void outNumber(std::int16_t x, std::int16_t y, const char* format, int value) {
    char STAL[12];
    std::snprintf(STAL, sizeof STAL, format, value);
    bgi::OutTextXY(x, y, STAL);
}

void drawChartFrame(std::int16_t top, int rowStep, int rows, GridColumnsFrom from) {
    constexpr std::int16_t LEFT = 35, RIGHT = 610, AXIS = AXIS_ROW;
    bgi::SetLineStyle(0, 0, 1);
    bgi::Line(LEFT, top, LEFT, AXIS);
    bgi::Line(LEFT, AXIS, RIGHT, AXIS);
    bgi::SetLineStyle(1, 0, 1);
    for (int HH = 1; HH <= rows; ++HH) {
        const auto y = static_cast<std::int16_t>(AXIS - rowStep * HH);
        bgi::Line(LEFT, y, RIGHT, y);
    }
    for (int HH = 1; HH <= 5; ++HH) {
        const auto x = static_cast<std::int16_t>(LEFT + 100 * HH);
        if (from == GridColumnsFrom::Top)
            bgi::Line(x, top, x, AXIS);
        else
            bgi::Line(x, AXIS, x, top);
    }
    drawYearLabels();
}

void drawValueLabels(int step, int pixelsPerStep, int lastStep, int width) {
    const char* format = width == 3 ? "%3d" : "%4d";
    for (int HH = 0; HH <= lastStep; ++HH)
        outNumber(0, static_cast<std::int16_t>(406 - pixelsPerStep * HH), format, step * HH);
}

}  // namespace UNTJAAR4
