// Scale labels that the percentage and evaporation charts draw the same way:
// the year labels under the time axis and the numbers beside the value axis.
// Glossary: HH loop counter, STAL the text of a scale label.
#pragma once

#include <cstdint>

namespace UNTJAAR4 {

// `value` formatted by the printf `format` (one int) at (x, y).
void outNumber(std::int16_t x, std::int16_t y, const char* format, int value);

// The two-digit years 41, 51, .. 91 at (35 + 100 HH, 414), HH = 0..5.
void drawYearLabels();

// The numbers step * HH, right-aligned in `width` characters, at
// (0, 406 - pixelsPerStep * HH), HH = 0..lastStep.
void drawValueLabels(int step, int pixelsPerStep, int lastStep = 5, int width = 4);

}  // namespace UNTJAAR4
