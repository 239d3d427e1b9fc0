// TOONDRAINS, main-menu item 5: the yearly precipitation
// (thin line) and the drain of one lysimeter (thick line), 1941 to 1998, both
// in millimetres on one scale of 70 pixels per 200 mm above the time axis.
#include <cstdint>
#include <string_view>

#include "graph.h"
#include "untgraphics.h"
#include "untjaar4.h"
#include "untjaar4/rows.h"
#include "untjaar4/scales.h"

namespace UNTJAAR4 {

void TOONDRAINS(std::int16_t TAAL) {
    constexpr int STEP_MM = 200;  // one grid row
    constexpr int SCHAAL = AMOUNT_SCALE.rowsFor(STEP_MM);
    constexpr std::int16_t Y0 = AXIS_ROW;

    auto MAAKKADER = [](std::int16_t LYS) {
        drawChartFrame(16, SCHAAL, 5, GridColumnsFrom::Axis);
        bgi::OutTextXY(0, 40, "(mm)");
        drawValueLabels(STEP_MM, SCHAAL);
        UNTGRAPHICS::GRKLEUR(bgi::Yellow);
        bgi::OutTextXY(150, 0, SOPS1);
        bgi::OutTextXY(46, 28, SNEERS);
        bgi::OutTextXY(46, 314, SDRAIN);

        std::int32_t OFS = 131;
        std::string_view label = SLYS1;
        switch (LYS) {
            case 2: OFS = 52; label = SLYS2; break;
            case 3: OFS = 52; label = SLYS3; break;
            case 4: OFS = 18; label = SLYS4; break;
            default: break;
        }
        bgi::OutTextXY(140, static_cast<std::int16_t>(Y0 - OFS), label);
    };

    // One line of JAAR column `column`, 57 joined segments from 1941 to 1998.
    auto drawYears = [](int column) {
        for (std::int16_t JJ = 1941; JJ <= 1997; ++JJ) {
            const auto XX = static_cast<std::int16_t>(10 * (JJ - 1941) + 40);
            const std::int32_t Y1 = amountRow(JAAR(JJ, column));
            const std::int32_t Y2 = amountRow(JAAR(JJ + 1, column));
            bgi::Line(XX, static_cast<std::int16_t>(Y1), static_cast<std::int16_t>(XX + 10),
                      static_cast<std::int16_t>(Y2));
        }
    };

    auto drawData = [&drawYears](std::int16_t LYS) {
        bgi::SetLineStyle(0, 0, 1);
        drawYears(1);
        bgi::SetLineStyle(0, 0, 3);
        drawYears(LYS + 1);
    };

    runChartCycle(TAAL, BAR12, MAAKKADER, drawData);
}

}  // namespace UNTJAAR4
