// Tree-height marks of the percentage and evaporation charts: for lysimeter 3
// (deciduous wood) and lysimeter 4 (pine wood), one letter per tree height
// above 0 in each year from 1943 to 1971, and a legend naming the letters.
#pragma once

#include <cstdint>

namespace UNTJAAR4 {

// The years that carry tree-height marks.
inline constexpr std::int16_t FIRST_MARKED_YEAR = 1943, LAST_MARKED_YEAR = 1971;

// For LYS = 3 marks JAAR columns 6, 7 and 8 with the first letters of SBERKN,
// SELZEN and SEIKEN, for LYS = 4 column 9 with that of SDENNN; a letter's top
// lies at 406 - pixelsPerMetre * height, three pixels left of its year. Then
// the legend: SHOOGT at (540, legendRow) and the tree texts from
// (556, legendRow + 10) down, 10 pixels apart. Other LYS draw nothing.
void drawTreeMarks(std::int16_t LYS, int pixelsPerMetre, std::int16_t legendRow);

}  // namespace UNTJAAR4
