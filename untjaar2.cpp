// The measurement programme chart: twelve bars on a year scale from 1941
// (ten pixels a year, 1941 at x = 15), one per observation series, filled Red
// where the data were entered and processed and LightBlue where not, drawn
// once; any key returns. The chart uses fixed data only and never touches
// the data file.
#include "untjaar2.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "graph.h"
#include "texttables.h"
#include "untgraphics.h"
#include "untprogdelen.h"

namespace UNTJAAR2 {

namespace {

using bgi::LightBlue;
using bgi::LightGray;
using bgi::Red;
using bgi::Yellow;
using UNTGRAPHICS::GRKLEUR;
using UNTGRAPHICS::GRSCHERM;

using Texts = std::array<std::string_view, 16>;

// SINS[TAAL - 1][i - 1] is entry i in language TAAL (1 Dutch, 2 English,
// 3 German): the title, the labels of bars 1..12, the legend caption and the
// legend texts for Red and LightBlue.
constexpr std::array<Texts, 3> SINS = {{
    {"MEETPROGRAMMA 1941-1998", "neerslag en vier drains", "METEO-registraties", "regenmetervergelijking",
     "doorvalmetingen", "grondtemp. bij lys-2", "grondtemp. bij lys-3", "grondtemp. bij lys-4",
     "termijnwaarnemingen HUT-1", "verdampingspan bij lys-1", "termijnwaarnemingen HUT-2",
     "verdampingspan bij lys-3", "verdampingspan bij lys-4", "Legenda:", "ingevoerd en bewerkt", "niet ingevoerd"},
    {"OBSERVATIONS 1941-1998", "precipitation and four drains", "METEO-registrations", "raingauge comparison",
     "troughfall observations", "groundtemp. near lys-2", "groundtemp. near lys-3", "groundtemp. near lys-4",
     "3xday observations HUT-1", "class-A pan near lys-1", "3xday observations HUT-2", "class-A pan near lys-3",
     "class-A pan near lys-4", "Legend:", "inputted and processed", "not inputted"},
    {"BEOBACHTUNGEN 1941-1998", "Niederschlag und vier Abflusse", "METEO-Registrierungen",
     "Regenmesser Vergleichung", "Durchfallmessungen", "Bodentemperat. bei Lys-2", "Bodentemperat. bei Lys-3",
     "Bodentemperat. bei Lys-4", "3xTags Beobacht. H\xDCTTE-1", "Verdunst.pfanne bei Lys-1",
     "3xTags Beobacht. H\xDCTTE-2", "Verdunst.pfanne bei Lys-3", "Verdunst.pfanne bei Lys-4", "Erkl\xE4rung:",
     "Eingebracht und bearb.", "Nicht eingebracht"},
}};

static_assert(texttables::fitIn(SINS, 32), "the chart's texts hold at most 32 characters");

struct Bar {
    std::int16_t HH;     // top row; the bar is 16 rows high
    std::int16_t XEIND;  // right end; all bars start at x = 19
    bool AF;             // entered and processed (Red) or not (LightBlue)
};

// Bars 1..12, labelled with SINS entries 2..13.
constexpr std::array<Bar, 12> BARS = {{
    {72, 600, true},
    {142, 325, true},
    {182, 275, true},
    {222, 225, true},
    {262, 275, true},
    {282, 225, true},
    {302, 225, true},
    {342, 325, true},
    {362, 275, false},
    {402, 225, false},
    {422, 225, false},
    {442, 225, false},
}};

std::int16_t px(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

Period period(int bar, std::int16_t TAAL) {
    const Texts& texts = texttables::inLanguage(SINS, TAAL);
    const Bar& b = BARS[static_cast<std::size_t>(bar - 1)];
    // Ten pixels a year from 1941 at x = 15; the last year is the last one
    // the bar covers whole (the first bar reaches halfway into 1999).
    return {texts[static_cast<std::size_t>(bar)], 1941, 1941 + (b.XEIND - 15) / 10 - 1, texts[b.AF ? 14 : 15]};
}

void MEETPROGRAMMA(std::int16_t TAAL) {
    const Texts& texts = texttables::inLanguage(SINS, TAAL);
    auto sins = [&](int i) { return texts[i - 1]; };
    char STAL[256];

    auto BOVENKADER = [&] {
        bgi::OutTextXY(228, 20, sins(1));
        GRKLEUR(LightGray);
        bgi::SetLineStyle(1, 0, 1);
        bgi::Line(15, 49, 15, 470);
        bgi::Line(615, 49, 615, 394);
        for (int x = 115; x <= 415; x += 100) bgi::Line(px(x), 49, px(x), 70);
        // 41, 51, ..., 91 at least two characters wide; the last label reads
        // "01" for 2001 rather than 101.
        for (int d = 0; d <= 6; ++d) {
            if (d == 6)
                std::snprintf(STAL, sizeof STAL, "01");
            else
                std::snprintf(STAL, sizeof STAL, "%2d", 41 + 10 * d);
            bgi::OutTextXY(px(15 + 100 * d), 40, STAL);
        }
    };

    auto BALK = [](std::int16_t HH, std::int16_t XEIND, bool AF, std::string_view SBALK) {
        GRKLEUR(Yellow);
        bgi::SetLineStyle(0, 0, 1);
        bgi::Rectangle(19, HH, XEIND, px(HH + 16));
        GRKLEUR(AF ? Red : LightBlue);
        bgi::FloodFill(30, px(HH + 8), Yellow);
        GRKLEUR(Yellow);
        bgi::OutTextXY(23, px(HH + 4), SBALK);
    };

    auto LEGENDA = [](std::int16_t HH, bool AF, std::string_view SBALK) {
        GRKLEUR(Yellow);
        bgi::Rectangle(415, HH, 445, px(HH + 8));
        GRKLEUR(AF ? Red : LightBlue);
        bgi::FloodFill(420, px(HH + 4), Yellow);
        GRKLEUR(Yellow);
        bgi::OutTextXY(460, HH, SBALK);
    };

    // The grid lines below the year labels, placed in the gaps between the
    // bars and the legend so that none crosses them.
    auto OVERIGKADER = [] {
        // The 1951 and 1961 lines in the gap above the bar whose top is HH.
        auto TUSSENLIJNEN = [](std::int16_t HH) {
            bgi::Line(115, HH, 115, px(HH - 24));
            bgi::Line(215, HH, 215, px(HH - 24));
        };
        GRKLEUR(LightGray);
        bgi::SetLineStyle(1, 0, 1);
        bgi::Line(415, 88, 415, 394);
        bgi::Line(515, 88, 515, 394);
        bgi::Line(115, 88, 115, 142);
        bgi::Line(215, 88, 215, 142);
        bgi::Line(315, 88, 315, 142);
        bgi::Line(315, 158, 315, 342);
        bgi::Line(315, 358, 315, 470);
        for (int HH : {182, 222, 262, 342, 402}) TUSSENLIJNEN(px(HH));
    };

    GRSCHERM(Yellow, bgi::Blue);
    BOVENKADER();
    GRKLEUR(Yellow);
    bgi::OutTextXY(23, 60, "QWD:");
    BALK(BARS[0].HH, BARS[0].XEIND, BARS[0].AF, sins(2));
    bgi::OutTextXY(23, 130, "VMTR:");
    for (int bar = 2; bar <= 12; ++bar) {
        const Bar& b = BARS[bar - 1];
        BALK(b.HH, b.XEIND, b.AF, sins(bar + 1));
    }
    bgi::OutTextXY(415, 406, sins(14));
    LEGENDA(426, true, sins(15));
    LEGENDA(446, false, sins(16));
    OVERIGKADER();

    char KR;
    UNTPROGDELEN::LEESKEY(KR);
}

}  // namespace UNTJAAR2
