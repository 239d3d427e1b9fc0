// UNTGRAPHICS: opens and closes the window and draws what every screen needs.
// Glossary: GRHAALDRIVER "fetch the driver" (open the window), GRNAARGRAP "to
// graphics" (set the graphics mode), GRWISDRIVER "wipe the driver" (close the
// window), GRSCHERM "screen" (clear it), GRETIKET "label" (a filled box),
// GRKLEUR "colour", GRMODE graphics mode, VOORG "foreground", ACHTER
// "background".
#pragma once

#include <cstdint>

#include "graph.h"

namespace UNTGRAPHICS {

extern std::int16_t GRMODE;  // never assigned: 0

void GRHAALDRIVER();
void GRNAARGRAP();
void GRWISDRIVER();
void GRSCHERM(bgi::Colour VOORG, bgi::Colour ACHTER);
void GRETIKET(std::int16_t PX1, std::int16_t PY1, std::int16_t PX2, std::int16_t PY2, bgi::Colour VOORG,
              bgi::Colour ACHTER);
void GRKLEUR(bgi::Colour VOORG);

}  // namespace UNTGRAPHICS
