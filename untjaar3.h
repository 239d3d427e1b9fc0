// UNTJAAR3: the fixed tree-height charts of lysimeters 3 and 4.
// Glossary: LOOFBOMEN "deciduous trees", NAALDBOMEN "conifers",
// BOOMHOOGTEN "tree heights" (in decimetres), TAAL "language", SBS the
// charts' texts, STAL a year label as text, KR the shared key variable.
#pragma once

#include <cstdint>

namespace UNTJAAR3 {

void LOOFBOMEN(std::int16_t TAAL);
void NAALDBOMEN(std::int16_t TAAL);

inline constexpr int FIRSTYEAR = 1943, LASTYEAR = 1964;

// The height in decimetres of tree series `series` (1..8) in `year`
// (FIRSTYEAR..LASTYEAR); 0 where it has none: 1 birches, 2 alders, 3 oaks
// outside lysimeter 3, 4 pines outside lysimeter 4, 5..7 the three kinds
// inside lysimeter 3, 8 the pines inside lysimeter 4.
std::int32_t treeHeight(int year, int series);

}  // namespace UNTJAAR3
