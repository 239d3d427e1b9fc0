// The shell through whole headless runs: the language screen, the main menu
// and shutdown. Expected pictures are composed here from the screens' own
// coordinates, colours and texts, and compared pixel for pixel.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "fixtures.h"
#include "glyphs.h"
#include "graph.h"
#include "headless.h"
#include "pixel_art.h"
#include "scenario.h"
#include "untgraphics.h"

using namespace testing_support;

namespace {

// Palette entries of the colours the shell uses.
constexpr std::uint8_t BLACK = 0, BLUE = 1, RED = 4, YELLOW = 14;

// The texts, indexed by language 1..3 less one.
const std::array<std::string_view, 3> titles{
    "WENDELRUM:  RUWE WATERBALANSEN",
    "WENDELRUM:   ROW WATERBALANCES",
    "WENDELRUM: ROHE WASSERBILANZEN",
};
const std::array<std::string_view, 3> hints{
    " navigeren met pijltoetsen,  bevestigen met KEY ",
    "navigation with arrow-key, confirmation with KEY",
    "Navigation mit Pfeiltasten,  accordieren mit KEY",
};
const std::array<std::array<std::string_view, 16>, 3> helpText{{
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
const std::array<std::array<std::string_view, 9>, 3> menuItems{{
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

constexpr std::string_view subtitle = "Wendelrum 1941-1961";
constexpr std::string_view languageBar = " Nederlands   English     Deutsch";

// A picture built from outlines, filled insides and texts.
class Picture {
public:
    Picture() {
        canvas_.reset();
    }
    void outline(int x1, int y1, int x2, int y2, std::uint8_t colour) {
        canvas_.state.colour = colour;
        canvas_.rectangle(x1, y1, x2, y2);
    }
    // An outline with every pixel inside it in `inside`.
    void box(int x1, int y1, int x2, int y2, std::uint8_t border, std::uint8_t inside) {
        for (int y = y1 + 1; y < y2; ++y)
            for (int x = x1 + 1; x < x2; ++x) canvas_.pixels[y * platform::WIDTH + x] = inside;
        outline(x1, y1, x2, y2, border);
    }
    void text(int x, int y, int size, std::uint8_t colour, std::string_view s) {
        canvas_.state.colour = colour;
        canvas_.state.textSize = size;
        for (std::size_t i = 0; i < s.size(); ++i) {
            canvas_.drawGlyph(x + 4 * size * static_cast<int>(i), y, platform::glyph(size, static_cast<std::uint8_t>(s[i])));
        }
    }
    const Frame& pixels() const { return canvas_.pixels; }

private:
    platform::Canvas canvas_;
};

// The language screen showing `language` with the highlight on its slot.
Frame languageScreen(int language) {
    Picture p;
    p.text(82, 10, 4, YELLOW, titles[language - 1]);
    p.text(244, 40, 2, YELLOW, subtitle);
    p.box(70, 80, 580, 370, YELLOW, BLUE);
    for (int i = 1; i <= 16; ++i) p.text(96, 88 + 16 * i, 2, YELLOW, helpText[language - 1][i - 1]);
    p.text(130, 436, 2, YELLOW, hints[language - 1]);
    p.box(178, 452, 465, 476, RED, RED);
    p.text(178, 460, 2, YELLOW, languageBar);
    p.outline(178 + 96 * (language - 1), 452, 177 + 96 * language, 476, YELLOW);
    return p.pixels();
}

void menuFrame(Picture& p, int item, std::uint8_t colour) {
    p.outline(110, 104 + 16 * item, 517, 123 + 16 * item, colour);
}

// The menu in `language` after its highlight went through `visited` in
// order: each frame left is drawn again in Blue.
Frame menuScreen(int language, const std::vector<int>& visited) {
    Picture p;
    p.box(90, 90, 550, 280, YELLOW, BLUE);
    p.text(82, 10, 4, YELLOW, titles[language - 1]);
    p.text(244, 40, 2, YELLOW, subtitle);
    for (int i = 1; i <= 9; ++i) p.text(120, 108 + 16 * i, 2, YELLOW, menuItems[language - 1][i - 1]);
    p.text(130, 296, 2, YELLOW, hints[language - 1]);
    for (std::size_t k = 0; k < visited.size(); ++k) {
        if (k > 0) menuFrame(p, visited[k - 1], BLUE);
        menuFrame(p, visited[k], YELLOW);
    }
    return p.pixels();
}

std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

class Shell : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        directory = new ScratchFolder;
        writeFamily(directory->path(), 58, [](int, int year) {
            YearRecord r;
            r.precipitation = 600 + year % 40 * 5;
            r.drains = {320, 280, 210, 180};
            r.heightsDm = {0, 0, 0, year - 1930};
            return r;
        });
    }
    static void TearDownTestSuite() {
        delete directory;
        directory = nullptr;
    }
    static RunResult run(const Script& script) { return runProgram(directory->path(), script); }

    static ScratchFolder* directory;
};
ScratchFolder* Shell::directory = nullptr;

TEST_F(Shell, LanguageBarMovesAndTheTextsFollowWithoutTraces) {
    struct Case {
        Script keys;
        int language;
    };
    const std::string H{"H"}, K{"K"}, M{"M"}, P{"P"};
    const Case cases[] = {
        {{}, 1},
        {steps({keys::RIGHT}), 2},
        {steps({keys::DOWN}), 2},
        {steps({M}), 2},
        {steps({P}), 2},
        {steps({keys::LEFT}), 3},
        {steps({keys::UP}), 3},
        {steps({K}), 3},
        {steps({H}), 3},
        {steps({keys::RIGHT, keys::LEFT}), 1},
        {steps({keys::RIGHT, keys::RIGHT}), 3},
        {steps({keys::RIGHT, keys::RIGHT, keys::RIGHT}), 1},
        {steps({keys::LEFT, keys::LEFT, keys::DOWN, keys::UP, keys::LEFT}), 1},
    };
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const RunResult result = run(cases[c].keys);
        ASSERT_TRUE(result.scriptEnded);
        ASSERT_EQ(result.frames.size(), cases[c].keys.size() + 1) << "case " << c;
        EXPECT_TRUE(samePixels(result.last(), languageScreen(cases[c].language), testName() + std::to_string(c)));
    }
}

TEST_F(Shell, EveryKeyButTheArrowsConfirms) {
    const std::string confirming[] = {keys::ENTER, keys::ESC, keys::SPACE, "7", "a", "k", keys::F1, keys::HOME,
                                      keys::END, keys::CTRL_UP, keys::ALT_LEFT, keys::CLOSE};
    for (const std::string& key : confirming) {
        const std::string shown = key[0] == 0 ? "0," + std::to_string(static_cast<unsigned char>(key[1])) : key;
        // On the language screen: English is chosen, the menu comes in English.
        const RunResult language = run(steps({keys::RIGHT, key}));
        ASSERT_EQ(language.frames.size(), 3u) << shown;
        EXPECT_TRUE(samePixels(language.last(), menuScreen(2, {1}), testName() + "-language")) << shown;
        // In the menu: Stop (one up from item 1) is chosen and the program ends.
        const RunResult menu = run(steps({keys::ENTER, keys::UP, key}));
        EXPECT_FALSE(menu.scriptEnded) << shown;
        EXPECT_EQ(menu.exitCode, 0) << shown;
    }
}

TEST_F(Shell, MenuHighlightMovesWithWrapAndErasesItsOldFrame) {
    struct Case {
        int language;
        Script keys;
        std::vector<int> visited;
    };
    const Script toGerman = steps({keys::LEFT, keys::ENTER});
    const Case cases[] = {
        {1, steps({keys::ENTER}), {1}},
        {1, steps({keys::ENTER, keys::UP}), {1, 9}},
        {1, steps({keys::ENTER, keys::LEFT, keys::RIGHT}), {1, 9, 1}},
        {1, steps({keys::ENTER, "P", "M", "H", "K", "K"}), {1, 2, 3, 2, 1, 9}},
        {3, toGerman + steps({keys::DOWN, keys::DOWN, keys::DOWN, keys::DOWN, keys::DOWN, keys::DOWN, keys::DOWN,
                              keys::DOWN, keys::DOWN}),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}},
    };
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const RunResult result = run(cases[c].keys);
        ASSERT_TRUE(result.scriptEnded);
        EXPECT_TRUE(samePixels(result.last(), menuScreen(cases[c].language, cases[c].visited),
                                testName() + std::to_string(c)));
    }
}

TEST_F(Shell, KeysTypedWhileDrawingAreDropped) {
    // Each step's typed-ahead keys arrive while its screen is still drawn:
    // Enter would confirm Dutch, Down would move the bar on to German, Up
    // would move the menu's highlight to Stop.
    const Script script = {{keys::RIGHT, keys::ENTER + keys::ENTER}, {keys::ENTER, keys::DOWN}, {"", keys::UP}};
    const RunResult result = run(script);
    ASSERT_EQ(result.frames.size(), 3u);
    EXPECT_TRUE(samePixels(result.frames[1], languageScreen(2), testName() + "-language"));
    EXPECT_TRUE(samePixels(result.frames[2], menuScreen(2, {1}), testName() + "-menu"));
}

TEST_F(Shell, MenuComesBackAfreshWithTheHighlightOnTheItemUsed) {
    // Each of these screens waits for one key and returns.
    for (int item : {2, 3, 4}) {
        const RunResult result = run(toMenuItem(item, 2) + steps({keys::ENTER}));
        ASSERT_TRUE(result.scriptEnded) << item;
        EXPECT_TRUE(samePixels(result.last(), menuScreen(2, {item}), testName() + std::to_string(item)));
    }
}

TEST_F(Shell, StopClearsAndClosesTheWindowAndTheFile) {
    const RunResult result = run(steps({keys::ENTER, keys::UP, keys::ENTER}));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(result.scriptEnded);
    EXPECT_EQ(result.title, "Wendelrum data presentation");
    EXPECT_EQ(result.windowOpens, 1);
    EXPECT_EQ(result.windowCloses, 1);
    EXPECT_TRUE(samePixels(result.closedPicture, Frame{}, testName()));
    EXPECT_FALSE(result.fileOpenAfter);
}

// The label box on a bare window: the fill starts two pixels inside the
// top-left corner and stops at the outline colour.
TEST(ScreenHelpers, LabelBoxFillsFromItsSeedUpToTheOutlineColour) {
    platform::HeadlessBackend backend({});
    platform::installBackend(&backend);
    UNTGRAPHICS::GRHAALDRIVER();
    const auto& canvas = platform::screen();
    const auto at = [&](int x, int y) { return int(canvas.at(x, y)); };

    bgi::SetColor(bgi::White);
    bgi::Line(0, 0, 639, 479);
    UNTGRAPHICS::GRSCHERM(bgi::Yellow, bgi::Black);
    EXPECT_TRUE(samePixels(canvas.pixels, Frame{}, "cleared"));
    EXPECT_EQ(canvas.state.colour, YELLOW);

    // Older drawing inside: a Yellow wall at x = 40 and a Red line left of it.
    bgi::SetColor(bgi::Yellow);
    bgi::Line(40, 20, 40, 40);
    bgi::SetColor(bgi::Red);
    bgi::Line(25, 30, 35, 30);
    UNTGRAPHICS::GRETIKET(20, 20, 60, 40, bgi::Yellow, bgi::Blue);
    EXPECT_EQ(at(20, 20), YELLOW);
    EXPECT_EQ(at(60, 40), YELLOW);
    EXPECT_EQ(at(22, 22), BLUE);
    EXPECT_EQ(at(30, 30), BLUE);  // painted over
    EXPECT_EQ(at(40, 30), YELLOW);  // the outline colour stays
    EXPECT_EQ(at(50, 30), BLACK);  // not connected to the seed
    EXPECT_EQ(at(61, 30), BLACK);
    EXPECT_EQ(canvas.state.colour, YELLOW);
    EXPECT_EQ(canvas.state.fillColour, BLUE);

    // Drawn again with outline and inside alike over an inside of that
    // colour: the seed has the outline colour, so only the outline is drawn.
    UNTGRAPHICS::GRETIKET(100, 100, 200, 130, bgi::Red, bgi::Red);
    bgi::SetColor(bgi::Yellow);
    bgi::Line(110, 115, 190, 115);
    UNTGRAPHICS::GRETIKET(100, 100, 200, 130, bgi::Red, bgi::Red);
    EXPECT_EQ(at(150, 115), YELLOW);
    EXPECT_EQ(at(150, 120), RED);

    UNTGRAPHICS::GRKLEUR(bgi::Blue);
    EXPECT_EQ(canvas.state.colour, BLUE);
    EXPECT_EQ(canvas.state.fillColour, BLUE);
    UNTGRAPHICS::GRWISDRIVER();
    EXPECT_EQ(backend.closeCount(), 1);
    platform::installBackend(nullptr);
}

}  // namespace
