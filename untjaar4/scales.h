// The frame parts that the four yearly charts draw the same way: the axes
// and dotted grid, the year labels under the time axis and the numbers beside
// the value axis.
#pragma once

#include <cstdint>

namespace UNTJAAR4 {

// Where the dotted grid columns start; a dotted line's pattern starts at its
// first end point, so the direction shows. The drain chart draws them from
// the time axis up, the other charts from the top down.
enum class GridColumnsFrom { Top, Axis };

// In the current colour, solid: the value axis x = 35 from y = `top` to the
// time axis y = 410, and the time axis from x = 35 to 610; dotted: the grid
// rows 410 - rowStep * HH (HH = 1..rows) from x = 35 to 610 and the grid
// columns x = 35 + 100 HH (HH = 1..5) between `top` and the time axis; then
// the year labels. Leaves the lines dotted.
void drawChartFrame(std::int16_t top, int rowStep, int rows, GridColumnsFrom from);

// `value` formatted by the printf `format` (one int) at (x, y).
void outNumber(std::int16_t x, std::int16_t y, const char* format, int value);

// The numbers step * HH, right-aligned in `width` characters, at
// (0, 406 - pixelsPerStep * HH), HH = 0..lastStep.
void drawValueLabels(int step, int pixelsPerStep, int lastStep = 5, int width = 4);

}  // namespace UNTJAAR4
