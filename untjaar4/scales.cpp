#include "untjaar4/scales.h"

#include <cstdio>

#include "graph.h"

namespace UNTJAAR4 {

void outNumber(std::int16_t x, std::int16_t y, const char* format, int value) {
    char STAL[12];
    std::snprintf(STAL, sizeof STAL, format, value);
    bgi::OutTextXY(x, y, STAL);
}

void drawYearLabels() {
    for (int HH = 0; HH <= 5; ++HH) outNumber(static_cast<std::int16_t>(35 + 100 * HH), 414, "%d", 41 + 10 * HH);
}

void drawValueLabels(int step, int pixelsPerStep, int lastStep, int width) {
    const char* format = width == 3 ? "%3d" : "%4d";
    for (int HH = 0; HH <= lastStep; ++HH)
        outNumber(0, static_cast<std::int16_t>(406 - pixelsPerStep * HH), format, step * HH);
}

}  // namespace UNTJAAR4
