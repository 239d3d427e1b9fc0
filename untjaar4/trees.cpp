#include "untjaar4/trees.h"

#include <span>
#include <string_view>

#include "graph.h"
#include "untjaar4.h"
#include "untjaar4/rows.h"

namespace UNTJAAR4 {

namespace {
struct TreeMark {
    int column;
    std::string_view text;
};
}  // namespace

void drawTreeMarks(std::int16_t LYS, int pixelsPerMetre, std::int16_t legendRow) {
    if (LYS != 3 && LYS != 4) return;
    const TreeMark deciduous[] = {{6, SBERKN}, {7, SELZEN}, {8, SEIKEN}};
    const TreeMark pines[] = {{9, SDENNN}};
    const std::span<const TreeMark> marks = LYS == 3 ? std::span<const TreeMark>(deciduous) : pines;

    for (std::int16_t JJ = FIRST_MARKED_YEAR; JJ <= LAST_MARKED_YEAR; ++JJ) {
        const auto XX = static_cast<std::int16_t>(10 * (JJ - 1941) + 37);
        for (const TreeMark& mark : marks) {
            const double height = JAAR(JJ, mark.column);
            if (height > 0) {
                const std::int16_t YY = heightRow(height, pixelsPerMetre);
                bgi::OutTextXY(XX, YY, mark.text.substr(0, 1));
            }
        }
    }

    // The legend lists the alders before the birches, unlike the marks.
    const std::string_view deciduousLegend[] = {SELZEN, SBERKN, SEIKEN};
    const std::string_view pinesLegend[] = {SDENNN};
    const std::span<const std::string_view> legend =
        LYS == 3 ? std::span<const std::string_view>(deciduousLegend) : pinesLegend;
    bgi::OutTextXY(540, legendRow, SHOOGT);
    auto row = static_cast<std::int16_t>(legendRow + 10);
    for (const std::string_view text : legend) {
        bgi::OutTextXY(556, row, text);
        row = static_cast<std::int16_t>(row + 10);
    }
}

}  // namespace UNTJAAR4
