// TOONCUMULATIEF, main-menu item 8: the running totals
// from 1941 of the precipitation (thin line) and of the evaporation of all
// four lysimeters (thick lines), in metres of water, with the short eight-item
// command bar (dates and STOP, no lysimeter choice). Its own texts are the
// same in every language; only the bar follows TAAL.
#include <cstdint>

#include "graph.h"
#include "untgraphics.h"
#include "untjaar4.h"
#include "untjaar4/rows.h"
#include "untjaar4/scales.h"

namespace UNTJAAR4 {

void TOONCUMULATIEF(std::int16_t TAAL) {
    constexpr int STEP_M = 10;  // one grid row

    // Draws in the colour the bar leaves, Yellow; leaves the lines dotted.
    auto MAAKKADER = [](std::int16_t) {
        constexpr std::int32_t VERT = TOTAL_SCALE.rowsFor(1000 * STEP_M);
        drawChartFrame(16, VERT, 4, GridColumnsFrom::Top);
        bgi::OutTextXY(4, static_cast<std::int16_t>(390 - 4 * VERT), "(m)");
        drawValueLabels(STEP_M, VERT, 4, 3);
        UNTGRAPHICS::GRKLEUR(bgi::Yellow);
        bgi::OutTextXY(100, 0, "CUMULATIEVE SOMMERING NEERSLAG EN VERDAMPING");
    };

    auto segment = [](std::int16_t XX, double from, double to) {
        const std::int32_t Y1 = totalRow(from);
        const std::int32_t Y2 = totalRow(to);
        bgi::Line(XX, static_cast<std::int16_t>(Y1), static_cast<std::int16_t>(XX + 10),
                  static_cast<std::int16_t>(Y2));
    };

    // The five curves grow together, one year at a time, from the row 1940
    // (all 0) at x = 35.
    auto drawData = [&segment](std::int16_t) {
        for (std::int16_t JJ = 1940; JJ <= 1997; ++JJ) {
            const auto XX = static_cast<std::int16_t>(10 * (JJ - 1941) + 45);
            bgi::SetLineStyle(0, 0, 1);
            segment(XX, CUML(JJ, 1), CUML(JJ + 1, 1));
            for (std::int16_t LL = 1; LL <= 4; ++LL) {
                bgi::SetLineStyle(LL == 2 ? 1 : 0, 0, 3);
                segment(XX, CUML(JJ, 1) - CUML(JJ, LL + 1), CUML(JJ + 1, 1) - CUML(JJ + 1, LL + 1));
            }
        }
        bgi::OutTextXY(356, 144, "Neerslag");
        bgi::OutTextXY(440, 350, "Lys-1");
        bgi::OutTextXY(440, 270, "Lys-2");
        bgi::OutTextXY(490, 212, "Lys-3");
        bgi::OutTextXY(490, 154, "Lys-4");
    };

    runChartCycle(TAAL, BAR8, MAAKKADER, drawData);
}

}  // namespace UNTJAAR4
