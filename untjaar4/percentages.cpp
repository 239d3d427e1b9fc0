// TOONPERCENTAGES, main-menu item 6: the drain of a lysimeter as a percentage
// of the year's precipitation for 1941..1998, lysimeter 1 as a thin line and
// the selected lysimeter as a thick one; for lysimeters 3 and 4 also the tree
// heights against a metre scale on the right. OFS is 375 (the pixels of
// 100 %) in the frame and 38 (pixels per metre) for the tree marks; SCHAAL is
// the pixels of a 20 % grid step.
#include "graph.h"
#include "untgraphics.h"
#include "untjaar4.h"
#include "untjaar4/rows.h"
#include "untjaar4/scales.h"
#include "untjaar4/trees.h"

namespace UNTJAAR4 {

namespace {
constexpr int STEP_PERCENT = 20;  // one grid row
constexpr int SCHAAL = PERCENT_SCALE.rowsFor(STEP_PERCENT);

// The percentage of JAAR column `column` (a drain) as 57 segments from 1941 to
// 1998. A year without precipitation has no percentage, so the segments that
// end in it are left out.
void drawPercentageLine(int column) {
    for (std::int16_t JJ = 1941; JJ <= 1997; ++JJ) {
        const auto XX = static_cast<std::int16_t>(10 * (JJ - 1941) + 40);
        std::int16_t Y1 = 0, Y2 = 0;
        if (percentageRow(JAAR(JJ, column), JAAR(JJ, 1), Y1) &&
            percentageRow(JAAR(JJ + 1, column), JAAR(JJ + 1, 1), Y2))
            bgi::Line(XX, Y1, static_cast<std::int16_t>(XX + 10), Y2);
    }
}
}  // namespace

void TOONPERCENTAGES(std::int16_t TAAL) {
    std::int32_t OFS = 0;

    auto MAAKKADER = [&OFS](std::int16_t LYS) {
        OFS = PERCENT_SCALE.rowsFor(100);
        // The 100 % line closes the frame at the top.
        bgi::SetLineStyle(0, 0, 1);
        bgi::Line(35, 35, 610, 35);
        drawChartFrame(static_cast<std::int16_t>(AXIS_ROW - OFS), SCHAAL, 4, GridColumnsFrom::Top);
        drawValueLabels(STEP_PERCENT, SCHAAL);
        bgi::OutTextXY(0, static_cast<std::int16_t>(394 - OFS), " (%)");
        if (LYS == 3 || LYS == 4) {
            for (std::int16_t HH = 4; HH >= 0; --HH)
                outNumber(616, static_cast<std::int16_t>(406 - SCHAAL * HH), "%dm", 2 * HH);
        }
        UNTGRAPHICS::GRKLEUR(bgi::Yellow);
        bgi::OutTextXY(150, 0, SOPS2);
        bgi::OutTextXY(240, 70, SLYS1);
        switch (LYS) {
            case 2: bgi::OutTextXY(240, 290, SLYS2); break;
            case 3: bgi::OutTextXY(240, 338, SLYS3); break;
            case 4: bgi::OutTextXY(150, 390, SLYS4); break;
            default: break;
        }
    };

    auto drawData = [&OFS](std::int16_t LYS) {
        bgi::SetLineStyle(0, 0, 1);
        drawPercentageLine(2);
        bgi::SetLineStyle(0, 0, 3);
        drawPercentageLine(LYS + 1);
        if (LYS == 3 || LYS == 4) {
            OFS = 38;
            drawTreeMarks(LYS, OFS, LYS == 3 ? 350 : 270);
        }
    };

    runChartCycle(TAAL, BAR12, MAAKKADER, drawData);
}

}  // namespace UNTJAAR4
