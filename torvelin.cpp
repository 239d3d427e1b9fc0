// The main program: start-up, the language screen, the main menu and
// shutdown. The language screen lets the user pick the language of all texts
// and shows each language as the highlight moves; the menu calls one screen
// per item with that language and draws itself afresh when the screen returns.
#include "torvelin.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "chart_numbers.h"
#include "exhibit.h"
#include "graph.h"
#include "highlight.h"
#include "untgraphics.h"
#include "untjaar0.h"
#include "untjaar1.h"
#include "untjaar2.h"
#include "untjaar3.h"
#include "untjaar4.h"
#include "untprogdelen.h"

namespace TORVELIN {

namespace {

using namespace bgi;
using UNTGRAPHICS::GRETIKET;
using UNTGRAPHICS::GRKLEUR;
using UNTGRAPHICS::GRSCHERM;

constexpr std::int16_t MXKEUS = 9;
constexpr std::uint16_t FNT = 0;
constexpr std::int16_t YBALK = 460;

// Title of the language screen and the menu.
constexpr std::array<std::string_view, 3> AOPSCHR{
    "WENDELRUM:  RUWE WATERBALANSEN",
    "WENDELRUM:   ROW WATERBALANCES",
    "WENDELRUM: ROHE WASSERBILANZEN",
};
// Navigation hint; KEY is drawn literally.
constexpr std::array<std::string_view, 3> ANAVIGATIE{
    " navigeren met pijltoetsen,  bevestigen met KEY ",
    "navigation with arrow-key, confirmation with KEY",
    "Navigation mit Pfeiltasten,  accordieren mit KEY",
};
// Help text of the language screen, 16 lines per language.
constexpr std::array<std::array<std::string_view, 16>, 3> ATEKST{{
    {
        "Al vanaf 1942 werden op het QWD per jaar ruwe sommen van ",
        "de neerslag en de vier drains bijgehouden en vrijgegeven.",
        "De vrij zeldzaam voorkomende meetfouten en slordigheden  ",
        "waren niet groot genoeg om het resultaat onbruikbaar te  ",
        "maken. De in de waarnemingen tot uiting komende bijzon-  ",
        "derheden begonnen halverwege vijftiger jaren al duidelijk",
        "zichtbaar te worden en hebben sindsdien, direct al, grote",
        "invloed gekregen op de stijl van het natuurbeheer in de  ",
        "waterwingebieden in de duinen.",
        "     Inmiddels zijn de waarnemingen nu volledig ingevoerd",
        "en gecontroleerd. De regelmaat die in de ongecontroleerde",
        "waarnemingen al naar voren kwam, werd daardoor zelfs nog ",
        "wat mooier. Een andere winst is dat men nu in staat is om",
        "de plaats van de jaarscheidingen willekeurig te kiezen.  ",
        "Gepresenteerd worden jaarscheidingen op 1nov, 1dec, 1jan ",
        "enzovoort t/m 1mei.                                      ",
    },
    {
        "Since the beginning of the observations, QWD kept annual ",
        "sums of precipitation and the four drains of the lisime- ",
        "ters in Wendelrum. The inaccuracies in the observations  ",
        "were not strong enouth to cause corruption of the output.",
        "The regularities in the results were depicting themselves",
        "allready as early as in the mid fifties. Since then the  ",
        "inpact on the style of the nature-management in the pro- ",
        "duction area for drinkwater in the dunes was immediately ",
        "significant",
        "     Meanwhile, all observations are inputted and veri-  ",
        "fied now. The regularities depicting themselves in the   ",
        "row observations even did grow to a more soud expression.",
        "An other gain of these enterprise is the ability to chose",
        "free the borders of successive years. Presented here are ",
        "years separated on 1 november, 1 december, 1 january and ",
        "and so on till 1 may.                                    ",
    },
    {
        "Schon seit Anfang der Beobachtungen, QWD sammelte rohe   ",
        "Jahrsummen von Niederschlag und Abfluss der vier Lysime- ",
        "ter in Wendelrum. Die auch hier vorkommende Messfehler   ",
        "waren nicht bei Machte um die Resultaten zu corrumpieren.",
        "Die Regelmass in das beobachtete Regime kamen schon mit- ",
        "tel f\xFC" "nfziger Jahre in die Offenheit. Von den an h\xE4" "tten  ",
        "diese Ergebnissen bestimmter Einfluss auf dem Stil aller ",
        "F\xF6" "rstereien in das Produktionsgebiet von Trinkwasser in  ",
        "die D\xFC" "nen.                                               ",
        "     Inzwischen sind alle vorhanden Beobachtungen einge- ",
        "bracht und verifiert. Das Resultat war dass die Regelmass",
        "im Wasserhaushalt sichtbar eleganter geworden war. Ein   ",
        "ander Gewinn dieser Untenehmung is dass jetzt eine freie ",
        "Wahl der Jahreswechsel m\xF6" "glich geworden ist. Im n\xE4" "chsten ",
        "sind Reien von Jahressummen gegeben mit Wechsel auf 1 No-",
        "vember, 1 Dezember, 1 Januar u.s.w. bis 1 Mai.           ",
    },
}};
// Menu items.
constexpr std::array<std::array<std::string_view, MXKEUS>, 3> ASHOWPR{{
    {
        "Schermlisting van de jaarsommen",
        "Meetprogrammas Lysimeters Wendelrum 1941-1998",
        "Hoogte begroeiing op en naast lysimeter-3",
        "Hoogte begroeiing op en naast lysimeter-4",
        "Jaarsommen neerslag en drain",
        "Percentage \"Nuttige Neerslag\" (=drain)",
        "Jaarsommen neerslag en verdamping",
        "Cumulatieve weergave neerslag en verdamping",
        "Stoppen",
    },
    {
        "Screenlisting of the observations",
        "Observational programs, Wendelrum 1941-1998",
        "Hight of the decidual trees on/near lysimeter-3",
        "Hight of the Austian Pines on/near lysimeter-4",
        "Precipitation and drain",
        "Percentage \"Useful Precipitation\" (=drain)",
        "Precipitation and evaporation",
        "Cumul. presentation preciptation and evaporation",
        "Quit",
    },
    {
        "Schirmpr\xE4" "sentation der Jahressummen",
        "Programm der Beobachtungen, Wendelrum 1941-1998 ",
        "H\xF6" "he der Laubb\xE4" "ume auf und neben Lysimeter-3",
        "H\xF6" "he der Nadelb\xE4" "ume auf und neben Lysimeter-4",
        "Niederschlag und Abfluss",
        "Prozent \"N\xFC" "tzbare Niederschlag\" (=Abfluss)",
        "Niederschlag und Verdunstung",
        "Kumul. Wiedergabe Niederschlag und Verdunstung",
        "Abstellen",
    },
}};

// The three language names lie inside the 96-pixel slots of the bar.
constexpr std::string_view SBALK = " Nederlands   English     Deutsch";
constexpr std::string_view SUBTITLE = "Wendelrum 1941-1961";

std::int16_t TAAL, KTL, KSP, KMM;
char KR;
bool UIT, STOPPEN;

void textSize(std::uint16_t size) { SetTextStyle(FNT, 0, size); }

void INITIEER() {
    KTL = 1;
    TAAL = 1;
    KSP = 1;
    UNTGRAPHICS::GRHAALDRIVER();
    UNTGRAPHICS::GRNAARGRAP();
}

void KIES(std::int16_t& KK, std::int16_t NN, std::int16_t NX) {
    UNTPROGDELEN::LEESKEY(KR);
    UIT = UNTPROGDELEN::stepSelection(KK, NN, NX, KR);
}

// Frame around slot `slot` (1..3) of the language bar.
void languageFrame(std::int16_t slot) {
    Rectangle(static_cast<std::int16_t>(178 + 96 * (slot - 1)), 452, static_cast<std::int16_t>(177 + 96 * slot), 476);
}

// Frame around menu item `item`, 4 pixels above its text cell.
void menuFrame(std::int16_t item) {
    Rectangle(110, static_cast<std::int16_t>(104 + 16 * item), 517, static_cast<std::int16_t>(123 + 16 * item));
}

std::int16_t helpLineY(int line) { return static_cast<std::int16_t>(88 + 16 * line); }

// The language name in slot `slot` (1..3) of the bar, as SBALK shows it:
// twelve characters a slot at text size 2.
std::string_view languageName(std::int16_t slot) {
    std::string_view name = SBALK.substr(static_cast<std::size_t>(12 * (slot - 1)), 12);
    name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
    return name.substr(0, name.find(' '));
}

void KIESTAAL() {
    GRSCHERM(Yellow, Black);
    textSize(4);
    GRKLEUR(Yellow);
    OutTextXY(82, 10, AOPSCHR[TAAL - 1]);
    textSize(2);
    OutTextXY(244, 40, SUBTITLE);
    GRETIKET(70, 80, 580, 370, Yellow, Blue);
    for (int i = 1; i <= 16; ++i) OutTextXY(96, helpLineY(i), ATEKST[TAAL - 1][i - 1]);
    OutTextXY(130, 436, ANAVIGATIE[TAAL - 1]);
    for (;;) {
        // Over a red inside the fill does nothing: only the outline is redrawn.
        GRETIKET(178, 452, 465, 476, Red, Red);
        GRKLEUR(Yellow);
        OutTextXY(178, YBALK, SBALK);
        SetLineStyle(0, 0, 1);
        languageFrame(KTL);
        KMM = KTL;
        platform::highlightShown(languageName(KTL), KTL, 3, TAAL);
        KIES(KTL, 1, 3);
        TAAL = KTL;
        if (UIT) return;
        // Each old text is erased by drawing it again in the colour under it.
        textSize(4);
        GRKLEUR(Black);
        OutTextXY(82, 10, AOPSCHR[KMM - 1]);
        GRKLEUR(Yellow);
        OutTextXY(82, 10, AOPSCHR[TAAL - 1]);
        textSize(2);
        for (int i = 1; i <= 16; ++i) {
            GRKLEUR(Blue);
            OutTextXY(96, helpLineY(i), ATEKST[KMM - 1][i - 1]);
            GRKLEUR(Yellow);
            OutTextXY(96, helpLineY(i), ATEKST[TAAL - 1][i - 1]);
        }
        GRKLEUR(Black);
        OutTextXY(130, 436, ANAVIGATIE[KMM - 1]);
        GRKLEUR(Yellow);
        OutTextXY(130, 436, ANAVIGATIE[TAAL - 1]);
        GRKLEUR(Red);
        languageFrame(KMM);
        GRKLEUR(Yellow);
        languageFrame(KTL);
    }
}

void callScreen(std::int16_t item) {
    const chartnumbers::Showing showing(item, TAAL);
    switch (item) {
        case 1: UNTJAAR1::SCHERMLISTING(TAAL); break;
        case 2: UNTJAAR2::MEETPROGRAMMA(TAAL); break;
        case 3: UNTJAAR3::LOOFBOMEN(TAAL); break;
        case 4: UNTJAAR3::NAALDBOMEN(TAAL); break;
        case 5: UNTJAAR4::TOONDRAINS(TAAL); break;
        case 6: UNTJAAR4::TOONPERCENTAGES(TAAL); break;
        case 7: UNTJAAR4::TOONVERDAMPING(TAAL); break;
        case 8: UNTJAAR4::TOONCUMULATIEF(TAAL); break;
        default: STOPPEN = true; break;
    }
}

// The screens are called with the state the menu leaves: font 0, text size 2,
// solid thin lines, colour and fill Blue, background Black.
void SHOWKEUZE() {
    do {
        GRSCHERM(Yellow, Black);
        SetLineStyle(0, 0, 1);
        GRETIKET(90, 90, 550, 280, Yellow, Blue);
        STOPPEN = false;
        textSize(4);
        OutTextXY(82, 10, AOPSCHR[TAAL - 1]);
        textSize(2);
        OutTextXY(244, 40, SUBTITLE);
        for (int i = 1; i <= MXKEUS; ++i)
            OutTextXY(120, static_cast<std::int16_t>(108 + 16 * i), ASHOWPR[TAAL - 1][i - 1]);
        OutTextXY(130, 296, ANAVIGATIE[TAAL - 1]);
        do {
            GRKLEUR(Yellow);
            menuFrame(KSP);
            KMM = KSP;
            platform::highlightShown(ASHOWPR[TAAL - 1][KSP - 1], KSP, MXKEUS, TAAL);
            KIES(KSP, 1, MXKEUS);
            // The old frame goes after every key, the confirming one included.
            GRKLEUR(Blue);
            menuFrame(KMM);
        } while (!UIT);
        callScreen(KSP);
    } while (!STOPPEN);
}

// Every program variable at 0 or false, as at a fresh start.
void clearVariables() {
    TAAL = KTL = KSP = KMM = 0;
    KR = 0;
    UIT = STOPPEN = false;
    UNTPROGDELEN::KR = 0;
}

// One visitor: the language screen, then the menu until Stop; in kiosk mode
// also until the visitor has left, on whatever screen.
void visit() {
    try {
        KIESTAAL();
        SHOWKEUZE();
    } catch (const platform::VisitorLeft&) {
    }
}

}  // namespace

int run() {
    // In kiosk mode the next visitor finds the program as at start-up, with
    // the start-up file open again, in the window that stays open.
    for (;;) {
        clearVariables();
        UNTJAAR0::openStartupFile();  // before any window: a missing file shows no window
        INITIEER();
        visit();
        if (!platform::kioskMode()) break;
        UNTJAAR0::closeFile();
    }
    GRSCHERM(White, Black);
    UNTGRAPHICS::GRWISDRIVER();
    UNTJAAR0::closeFile();
    return 0;
}

}  // namespace TORVELIN
