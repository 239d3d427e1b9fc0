// UNTJAAR1: the screen listing. Shows the records of the open data file as
// text, 24 a page, pages back and forth by 17 records and switches to the
// data file of any of the seven year-change dates from its command bar.
#include "untjaar1.h"

#include <array>
#include <string_view>

#include "commandbar.h"
#include "graph.h"
#include "texttables.h"
#include "untgraphics.h"
#include "untjaar0.h"
#include "untprogdelen.h"

namespace UNTJAAR1 {

namespace {

// Texts indexed by TAAL - 1 (Dutch, English, German).
constexpr std::array<std::string_view, 3> SCOMM = {
    " 1nov  1dec  1jan  1feb  1mrt  1apr  1mei  STOP -17jr +17jr ",
    " 1nov  1dec  1jan  1feb  1mar  1apr  1may  QUIT -17yr +17yr ",
    " 1Nov  1Dez  1Jan  1Feb  1Mrz  1Apr  1Mai  STOP -17Jr +17Jr ",
};
constexpr std::array<std::string_view, 3> SJAARWISS = {
    " plaats jaarwisseling",
    "date year-change",
    "Datum Jahreswechsel",
};
constexpr std::array<std::string_view, 3> ANAVIGEER = {
    " navigeren met pijltoetsen,  bevestigen met KEY ",
    "navigation with arrow-key, confirmation with KEY",
    "navigation mit Pfeiltasten,  accordieren mit KEY",
};

constexpr std::int16_t BAR_LEFT = 74;
constexpr std::int16_t PAGE = 24;   // records on a page
constexpr std::int16_t STEP = 17;   // records per page step
constexpr std::int16_t SHOWN = 60;  // characters shown of a record

using texttables::fitIn;
using texttables::inLanguage;
static_assert(SCOMM[0].size() == 60 && SCOMM[1].size() == 60 && SCOMM[2].size() == 60);
static_assert(fitIn(SJAARWISS, 24) && fitIn(ANAVIGEER, 50));

}  // namespace

void SCHERMLISTING(std::int16_t TAAL) {
    std::int16_t KLIST = 3;
    std::int16_t KLMM = KLIST;
    std::int16_t KLISTMM = UNTJAAR0::activeOption();  // the stamp follows the open file
    std::int32_t RECNR = 0;
    bool STOP = false;
    bool UIT = false;
    char KR = 0;

    auto KOPPEN = [](std::string_view kop, std::string_view format) {
        UNTGRAPHICS::GRSCHERM(bgi::Yellow, bgi::Blue);
        bgi::OutTextXY(76, 4, kop);
        bgi::OutTextXY(76, 20, format);
    };

    auto LISTEN = [](std::int32_t& first) {
        const std::int32_t count = UNTJAAR0::recordCount();
        if (first + PAGE > count) first = count - PAGE;
        if (first < 0) first = 0;
        UNTJAAR0::seekRecord(first);
        for (std::int16_t n = 1; n <= PAGE; ++n) {
            UNTJAAR0::readRecord();
            const std::string_view record(UNTJAAR0::REC.DATA.data(), UNTJAAR0::REC.DATA.size());
            bgi::OutTextXY(76, static_cast<std::int16_t>(16 * n + 30), record.substr(0, SHOWN));
        }
    };

    auto ZETSTEMPEL = [&] {
        bgi::SetTextStyle(0, 0, 4);
        if (UNTJAAR0::isYearChangeOption(KLISTMM)) {
            const auto item = static_cast<std::size_t>((KLISTMM - 1) * commandbar::ITEM_CHARACTERS);
            bgi::OutTextXY(550, 406, inLanguage(SCOMM, TAAL).substr(item, 5));  // the leading blank and the date
        }
        bgi::SetTextStyle(0, 0, 2);
    };

    auto COMMBALK1 = [](std::int16_t taal, std::int16_t highlighted) {
        commandbar::draw(BAR_LEFT, 553, inLanguage(SCOMM, taal), highlighted, inLanguage(SJAARWISS, taal), 122,
                         inLanguage(ANAVIGEER, taal), 122);
    };

    auto KIES = [&](std::int16_t& KK, std::int16_t NN, std::int16_t NX) {
        UNTPROGDELEN::LEESKEY(KR);
        UIT = UNTPROGDELEN::stepSelection(KK, NN, NX, KR);
    };

    UNTJAAR0::rewindFile();
    while (!STOP) {
        KOPPEN(UNTJAAR0::SKOP, UNTJAAR0::SFOR);
        LISTEN(RECNR);
        ZETSTEMPEL();
        COMMBALK1(TAAL, KLIST);
        do {
            KLMM = KLIST;
            commandbar::tellItem(inLanguage(SCOMM, TAAL), KLIST, 10, TAAL);
            KIES(KLIST, 1, 10);
            commandbar::moveItemFrame(BAR_LEFT, KLMM, KLIST);
        } while (!UIT);

        if (KLIST >= 1 && KLIST <= 7) {
            KLISTMM = KLIST;
            UNTJAAR0::switchToOption(KLIST);
        } else if (KLIST == 8) {
            STOP = true;
        } else if (KLIST == 9) {
            RECNR -= STEP;
        } else {
            RECNR += STEP;
        }
    }
}

}  // namespace UNTJAAR1
