// TOONVERDAMPING, main-menu item 7: the yearly precipitation as a thin line
// and the evaporation (precipitation minus drain) of one or two lysimeters as
// thick lines, all in mm on one scale, with a star on each point whose
// quality code is 7. The view LYS shows lysimeter 1, lysimeters 1 and 2, or
// lysimeter 3 or 4; views 3 and 4 add the tree heights against a metre scale
// on the right.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "graph.h"
#include "untgraphics.h"
#include "untjaar4.h"
#include "untjaar4/rows.h"
#include "untjaar4/scales.h"
#include "untjaar4/trees.h"

namespace UNTJAAR4 {

namespace {
constexpr std::int16_t PRECIPITATION = 0;  // the line LL = 0

// What line LL draws for year JJ: the precipitation for LL = 0, otherwise the
// evaporation of lysimeter LL, the difference formed before it is scaled. Its
// quality code is QUAL column LL + 1 (for an evaporation, the drain's).
double lineAmount(std::int16_t JJ, std::int16_t LL) {
    return LL == PRECIPITATION ? JAAR(JJ, 1) : JAAR(JJ, 1) - JAAR(JJ, LL + 1);
}

// `row` moved `up` pixels up, kept in the 16-bit range.
std::int16_t raised(std::int16_t row, int up) {
    return static_cast<std::int16_t>(std::max<int>(row - up, std::numeric_limits<std::int16_t>::min()));
}

// The segment of line LL from year JJ to JJ + 1; a star whose top lies
// `starLift` pixels above the segment's end when year JJ + 1 has code 7.
void drawSegment(std::int16_t JJ, std::int16_t LL, int starLift) {
    const auto XX = static_cast<std::int16_t>(10 * (JJ - 1941) + 40);
    const std::int16_t Y1 = amountRow(lineAmount(JJ, LL));
    const std::int16_t Y2 = amountRow(lineAmount(static_cast<std::int16_t>(JJ + 1), LL));
    bgi::Line(XX, Y1, static_cast<std::int16_t>(XX + 10), Y2);
    if (QUAL(JJ + 1, LL + 1) == 7) {
        const std::int16_t Y3 = Y2;
        bgi::OutTextXY(static_cast<std::int16_t>(XX + 7), raised(Y3, starLift), "*");
    }
}

void drawWholeLine(std::int16_t LL, int starLift) {
    for (std::int16_t JJ = 1941; JJ <= 1997; ++JJ) drawSegment(JJ, LL, starLift);
}

}  // namespace

void TOONVERDAMPING(std::int16_t TAAL) {
    auto MAAKKADER = [](std::int16_t LYS) {
        constexpr int STEP_MM = 200;  // one grid row
        constexpr std::int32_t OFSET = AMOUNT_SCALE.rowsFor(STEP_MM);
        UNTGRAPHICS::GRKLEUR(bgi::LightGray);
        drawChartFrame(16, OFSET, 5, GridColumnsFrom::Top);
        bgi::OutTextXY(0, 394 - 5 * OFSET, "(mm)");
        drawValueLabels(STEP_MM, OFSET);
        if (LYS == 3 || LYS == 4) {
            bgi::OutTextXY(512, 406 - OFSET * 5, "10m");
            for (int HH = 4; HH >= 0; --HH) outNumber(620, static_cast<std::int16_t>(406 - OFSET * HH), "%dm", 2 * HH);
        }
        UNTGRAPHICS::GRKLEUR(bgi::Yellow);
        bgi::OutTextXY(46, 25, SNEERS);
        bgi::OutTextXY(46, 232, SDRAIN);
        bgi::OutTextXY(46, 370, SVERD);
        bgi::OutTextXY(150, 0, SOPS3);
        switch (LYS) {
            case 1: bgi::OutTextXY(342, 366, SLYS1); break;
            case 2:
                bgi::OutTextXY(342, 366, SLYS1);
                bgi::OutTextXY(342, 296, SLYS2);
                break;
            case 3: bgi::OutTextXY(342, 280, SLYS3); break;
            case 4: bgi::OutTextXY(342, 232, SLYS4); break;
            default: break;
        }
    };

    auto drawData = [](std::int16_t LYS) {
        bgi::SetLineStyle(0, 0, 1);
        if (LYS == 1) {
            // Year by year: the precipitation segment, then the evaporation one.
            for (std::int16_t JJ = 1941; JJ <= 1997; ++JJ) {
                bgi::SetLineStyle(0, 0, 1);
                drawSegment(JJ, PRECIPITATION, 4);
                bgi::SetLineStyle(0, 0, 3);
                drawSegment(JJ, 1, 4);
            }
        } else {
            drawWholeLine(PRECIPITATION, 4);
            // View 2 draws lysimeters 1 and 2, views 3 and 4 their own lysimeter.
            const std::int16_t first = LYS == 2 ? 1 : LYS;
            for (std::int16_t LL = first; LL <= LYS; ++LL) {
                bgi::SetLineStyle(0, 0, 3);
                drawWholeLine(LL, 3);
            }
        }
        drawTreeMarks(LYS, 35, 350);
    };

    runChartCycle(TAAL, BAR12, MAAKKADER, drawData);
}

}  // namespace UNTJAAR4
