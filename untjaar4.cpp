// UNTJAAR4, the part every yearly chart shares: the chart texts in three
// languages, the command bars, the selection step, the stamp of the active
// year-change option and the chart cycle that runs a chart from entry to STOP.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "commandbar.h"
#include "graph.h"
#include "texttables.h"
#include "untgraphics.h"
#include "untjaar0.h"
#include "untjaar4.h"
#include "untprogdelen.h"

namespace UNTJAAR4 {

std::string_view SNEERS, SDRAIN, SVERD, SHOOGT, SELZEN, SBERKN, SEIKEN, SDENNN;
std::string_view SLYS1, SLYS2, SLYS3, SLYS4, SOPS1, SOPS2, SOPS3;
bool STOP = false, UIT = false;

namespace {

using texttables::inLanguage;

constexpr std::int16_t DATE_ITEMS = 7, STOP_ITEM = 8;

// Indexed by TAAL - 1.
constexpr std::string_view SCOMM[3] = {
    " 1nov  1dec  1jan  1feb  1mrt  1apr  1mei  STOP  Ls-1  Ls-2  Ls-3  Ls-4 ",
    " 1nov  1dec  1jan  1feb  1mar  1apr  1may  QUIT  Ls-1  Ls-2  Ls-3  Ls-4 ",
    " 1Nov  1Dez  1Jan  1Feb  1Mrz  1Apr  1Mai  STOP  Ls-1  Ls-2  Ls-3  Ls-4 ",
};
constexpr std::string_view SJAARWISS[3] = {
    " plaats jaarwisseling",
    "date year-change",
    "Datum Jahreswechsel",
};
constexpr std::string_view ANAVIGEER[3] = {
    " navigeren met pijltoetsen,  bevestigen met KEY ",
    "navigation with arrow-key, confirmation with KEY",
    "Navigation mit Pfeiltasten,  accordieren mit KEY",
};

// One column of the chart-text table, in the order of the declarations.
struct ChartTexts {
    std::string_view neers, drain, verd, hoogt, elzen, berkn, eiken, dennn;
    std::string_view lys1, lys2, lys3, lys4, ops1, ops2, ops3;
};

constexpr ChartTexts CHART_TEXTS[3] = {
    {"Neerslag", "Drain", "Verdamping", "boomhoogte:", "z=elzen", "b=berken", "e=eiken", "d=dennen",
     "kaal zand", "duinstrueel", "loofhout", "naaldhout", "WENDELRUM:  NEERSLAG EN DRAIN",
     "WENDELRUM:  PERCENTAGE NUTTIGE NEERSLAG", "WENDELRUM:  NEERSLAG EN VERDAMPING"},
    {"Precipitation", "Drain", "Evaporation", "treeheight:", "a=alder", "b=birch", "o=oaks", "p=pines",
     "bare sand", "dunevegetat.", "deciduous", "pinetrees", "WENDELRUM:  PRECIPITATION AND DRAIN",
     "WENDELRUM:  PERCENTAGE USABLE PRECIPITATION", "WENDELRUM:  PRECIPITATION AND EVAPORATION"},
    {"Niederschlag", "Abfluss", "Verdunstung", "Baumh\xF6he", "r=Erlen", "b=Birken", "e=Eichen", "t=Tannen",
     "Naktes Sand", "Naturwuchs", "Laubholz", "Nadelholz", "WENDELRUM:  NIEDERSCHLAG UND ABFLUSS",
     "WENDELRUM:  PROZENTSATZ NUZBARE NIEDERSCHLAG", "WENDELRUM:  NIEDERSCHLAG UND VERDUNSTUNG"},
};

void drawBar(std::int16_t TAAL, std::int16_t KLIST, const ChartBar& bar, std::int16_t right, std::string_view items,
             std::int16_t captionX, std::int16_t hintX) {
    commandbar::draw(bar.left, right, items, KLIST, inLanguage(SJAARWISS, TAAL), captionX, inLanguage(ANAVIGEER, TAAL),
                     hintX);
}

}  // namespace

void MAAKTAAL(std::int16_t TAAL) {
    const ChartTexts& c = inLanguage(CHART_TEXTS, TAAL);
    SNEERS = c.neers;
    SDRAIN = c.drain;
    SVERD = c.verd;
    SHOOGT = c.hoogt;
    SELZEN = c.elzen;
    SBERKN = c.berkn;
    SEIKEN = c.eiken;
    SDENNN = c.dennn;
    SLYS1 = c.lys1;
    SLYS2 = c.lys2;
    SLYS3 = c.lys3;
    SLYS4 = c.lys4;
    SOPS1 = c.ops1;
    SOPS2 = c.ops2;
    SOPS3 = c.ops3;
}

void COMMBALK4(std::int16_t TAAL, std::int16_t KLIST) {
    drawBar(TAAL, KLIST, BAR12, 607, inLanguage(SCOMM, TAAL), 80, 80);
}

void COMMBALK5(std::int16_t TAAL, std::int16_t KLIST) {
    drawBar(TAAL, KLIST, BAR8, 512, inLanguage(SCOMM, TAAL).substr(0, commandbar::ITEM_CHARACTERS * BAR8.items), 204,
            130);
}

void KIES(std::int16_t& KK, std::int16_t NN, std::int16_t NX) {
    UNTPROGDELEN::LEESKEY(UNTPROGDELEN::KR);
    UIT = UNTPROGDELEN::stepSelection(KK, NN, NX, UNTPROGDELEN::KR);
}

void ZETSTEMPEL(std::int16_t TAAL, std::int16_t KLISTMM) {
    bgi::SetTextStyle(0, 0, 4);
    if (UNTJAAR0::isYearChangeOption(KLISTMM))
        bgi::OutTextXY(255, 390, inLanguage(SCOMM, TAAL).substr(commandbar::ITEM_CHARACTERS * (KLISTMM - 1) + 1, 4));
    bgi::SetTextStyle(0, 0, 2);
}

void runChartCycle(std::int16_t TAAL, const ChartBar& bar, ProcRef<void(std::int16_t)> MAAKKADER,
                   ProcRef<void(std::int16_t)> drawData) {
    std::int16_t KLIST = 3;
    STOP = false;
    std::int16_t LYS = 1;
    // The stamp follows the file F holds, whichever screen opened it.
    std::int16_t KLISTMM = UNTJAAR0::activeOption();
    MAAKTAAL(TAAL);
    UNTJAAR0::rewindFile();
    while (!STOP) {
        UNTGRAPHICS::GRSCHERM(bgi::Yellow, bgi::Blue);
        bar.draw(TAAL, KLIST);
        ZETSTEMPEL(TAAL, KLISTMM);
        MAAKKADER(LYS);
        LAADARRAY();
        drawData(LYS);
        do {
            const std::int16_t KLMM = KLIST;
            commandbar::tellItem(inLanguage(SCOMM, TAAL), KLIST, bar.items, TAAL);
            KIES(KLIST, 1, bar.items);
            commandbar::moveItemFrame(bar.left, KLMM, KLIST);
        } while (!UIT);
        if (KLIST <= DATE_ITEMS) {
            KLISTMM = KLIST;
            UNTJAAR0::switchToOption(KLIST);
        } else if (KLIST == STOP_ITEM) {
            STOP = true;
        } else if (bar.items == 12) {
            LYS = static_cast<std::int16_t>(KLIST - STOP_ITEM);
        }
    }
}

}  // namespace UNTJAAR4
