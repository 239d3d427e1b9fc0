// UNTGRAPHICS: opens and closes the window and draws what every screen needs:
// a cleared screen, a label box and a drawing colour.
#include "untgraphics.h"

namespace UNTGRAPHICS {

std::int16_t GRMODE = 0;

void GRHAALDRIVER() {
    std::int16_t driver = 2;
    std::int16_t mode = 4;
    bgi::InitGraph(driver, mode, "Wendelrum data presentation");
}

void GRNAARGRAP() { bgi::SetGraphMode(GRMODE); }

void GRWISDRIVER() { bgi::CloseGraph(); }

void GRSCHERM(bgi::Colour VOORG, bgi::Colour ACHTER) {
    bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
    bgi::SetColor(VOORG);
    bgi::SetBkColor(ACHTER);
    bgi::ClearViewPort();
}

// The fill is seeded two pixels inside the top-left corner and stops at the
// outline colour, so anything inside already of that colour survives; with
// VOORG equal to ACHTER over a filled box only the outline is redrawn.
void GRETIKET(std::int16_t PX1, std::int16_t PY1, std::int16_t PX2, std::int16_t PY2, bgi::Colour VOORG,
              bgi::Colour ACHTER) {
    bgi::SetColor(VOORG);
    bgi::SetFillStyle(1, ACHTER);
    bgi::Rectangle(PX1, PY1, PX2, PY2);
    bgi::FloodFill(static_cast<std::int16_t>(PX1 + 2), static_cast<std::int16_t>(PY1 + 2), VOORG);
    bgi::SetColor(VOORG);
}

void GRKLEUR(bgi::Colour VOORG) {
    bgi::SetColor(VOORG);
    bgi::SetFillStyle(1, VOORG);
}

}  // namespace UNTGRAPHICS
