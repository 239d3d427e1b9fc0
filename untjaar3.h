// UNTJAAR3: the fixed tree-height charts of lysimeters 3 and 4.
// Glossary: LOOFBOMEN "deciduous trees", NAALDBOMEN "conifers",
// BOOMHOOGTEN "tree heights" (in decimetres), TAAL "language", SBS the
// charts' texts, STAL a year label as text, KR the shared key variable.
#pragma once

#include <cstdint>

namespace UNTJAAR3 {

void LOOFBOMEN(std::int16_t TAAL);
void NAALDBOMEN(std::int16_t TAAL);

}  // namespace UNTJAAR3
