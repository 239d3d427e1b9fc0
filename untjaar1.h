// UNTJAAR1: the screen listing of the raw yearly records.
// Glossary: SCHERMLISTING "screen listing", KOPPEN "headings", LISTEN "list"
// (one page), ZETSTEMPEL "set the stamp", COMMBALK1 "command bar", KIES
// "choose", TAAL "language" (1 Dutch, 2 English, 3 German), SCOMM the bar
// texts, SJAARWISS "year change", ANAVIGEER "navigate", KLIST the highlighted
// bar item, KLMM the item before the last key, KLISTMM the active year-change
// option, RECNR the first record of the page, STOP "leave the listing", UIT
// "out" (the key confirmed), KR the last key.
#pragma once

#include <cstdint>

namespace UNTJAAR1 {

void SCHERMLISTING(std::int16_t TAAL);

}  // namespace UNTJAAR1
