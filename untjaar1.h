// UNTJAAR1: the screen listing of the raw yearly records.
// Glossary: SCHERMLISTING "screen listing", KOPPEN "headings", LISTEN "list",
// ZETSTEMPEL "set the stamp", COMMBALK1 "command bar", KIES "choose",
// TAAL "language" (1 Dutch, 2 English, 3 German).
#pragma once

#include <cstdint>

namespace UNTJAAR1 {

void SCHERMLISTING(std::int16_t TAAL);

}  // namespace UNTJAAR1
