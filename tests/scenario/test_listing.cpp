// The screen listing, run through the whole program headless on small data
// files whose records are told apart by their tag (the option digit), their
// year and their precipitation. Texts are checked against a reference
// rendering: the expected text drawn with the same font on a cleared canvas
// and compared pixel for pixel over the region where it belongs.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart_pictures.h"
#include "fixtures.h"
#include "graph.h"
#include "pixel_art.h"
#include "scenario.h"

namespace {

using namespace testing_support;

constexpr std::uint8_t BLUE = bgi::Blue, RED = bgi::Red, YELLOW = bgi::Yellow, BLACK = bgi::Black;

// ---- fixtures -------------------------------------------------------------

// Record k of the file of `option`. Column 61 holds a visible '#', which the
// listing must never show.
std::string recordText(int option, int k) {
    YearRecord r;
    r.year = 1941 + k;
    r.precipitation = 1000 * option + k;
    r.drains = {k, 2 * k, 3 * k, 4 * k};
    r.quality = {option, 1, 2, 3, 4};
    r.heightsDm = {k, 10 * option, 0, 9999};
    return withColumns(formatRecord(r, static_cast<char>('0' + option)), 61, "#");
}

// torvelin.vs<option> with `count` records and `partial` bytes of one more.
void writeFile(const std::filesystem::path& dir, int option, int count, int partial = 0) {
    std::string bytes;
    for (int k = 0; k < count; ++k) bytes += recordText(option, k);
    bytes += recordText(option, count).substr(0, partial);
    writeBytes(dir / ("torvelin.vs" + std::to_string(option)), bytes);
}

// A family of seven files of `count` records each.
ScratchFolder familyOf(int count) {
    ScratchFolder dir;
    for (int option = 1; option <= 7; ++option) writeFile(dir.path(), option, count);
    return dir;
}

// ---- reference rendering --------------------------------------------------

// A picture made by `draw` on the canvas cleared to Blue, drawing in Yellow
// at text size 2. Valid once a run has opened the window (the font is loaded).
Frame reference(const std::function<void()>& draw) {
    auto& canvas = platform::screen();
    canvas.reset();
    bgi::SetBkColor(bgi::Blue);
    bgi::ClearViewPort();
    bgi::SetColor(bgi::Yellow);
    bgi::SetTextStyle(0, 0, 2);
    draw();
    return canvas.pixels;
}

// The region from (x0, y0) to (x1, y1) of both pictures; both are saved when
// they differ.
::testing::AssertionResult sameRegion(const Frame& actual, const Frame& expected, int x0, int y0, int x1, int y1) {
    ::testing::AssertionResult same = chart_pictures::sameArea(actual, expected, {x0, y0, x1, y1});
    if (!same)
        same << "; pictures in "
             << savePictures(actual, expected, ::testing::UnitTest::GetInstance()->current_test_info()->name());
    return same;
}

// The stamp of a date: size 4 at (550, 406).
void drawStamp(std::string_view stamp) {
    bgi::SetTextStyle(0, 0, 4);
    bgi::OutTextXY(550, 406, stamp);
    bgi::SetTextStyle(0, 0, 2);
}

// Record lines n = 1..24 at (76, 16n + 30), 60 characters each.
void drawPage(int option, int first) {
    for (int n = 1; n <= 24; ++n)
        bgi::OutTextXY(76, static_cast<std::int16_t>(16 * n + 30), recordText(option, first + n - 1).substr(0, 60));
}

// The page: everything between the ruler line (ending at y 35) and the
// caption above the bar (from y 432), from the left edge through the cell
// of column 61 (x 556..563). The stamp's first character, a blank, lies in
// it too.
void expectPage(const Frame& frame, int option, int first) {
    SCOPED_TRACE("page of option " + std::to_string(option) + " from record " + std::to_string(first));
    EXPECT_TRUE(sameRegion(frame, reference([&] { drawPage(option, first); }), 0, 36, 563, 431));
}

// The stamp's last four characters (x 566..629); the region starts right of
// the record lines.
void expectStamp(const Frame& frame, std::string_view stamp) {
    SCOPED_TRACE("stamp \"" + std::string(stamp) + "\"");
    EXPECT_TRUE(sameRegion(frame, reference([&] { drawStamp(stamp); }), 564, 406, 639, 437));
}

// ---- command bar frames ---------------------------------------------------

struct Box {
    int x1, y1, x2, y2;
};
Box itemFrame(int k) { return {(k - 1) * 48 + 74, 446, k * 48 + 73, 462}; }

template <typename Visit>
void forOutline(const Box& b, Visit visit) {
    for (int x = b.x1; x <= b.x2; ++x) visit(x, b.y1), visit(x, b.y2);
    for (int y = b.y1; y <= b.y2; ++y) visit(b.x1, y), visit(b.x2, y);
}

// The one colour of item k's frame, or -1 when its pixels differ.
int frameColour(const Frame& frame, int k) {
    int colour = pixel(frame, itemFrame(k).x1, 446);
    forOutline(itemFrame(k), [&](int x, int y) {
        if (pixel(frame, x, y) != colour) colour = -1;
    });
    return colour;
}

int yellowFrames(const Frame& frame) {
    int count = 0;
    for (int k = 1; k <= 10; ++k) count += frameColour(frame, k) == YELLOW;
    return count;
}

// ---- key walks ------------------------------------------------------------

struct Page {
    int option, first;
};
// One key in the listing and what the screen shows after it: the framed
// item and, where given, the page and its stamp.
struct Step {
    std::string key;
    int item;
    std::optional<Page> page{};
};

const char* const DUTCH_STAMPS[] = {" 1nov", " 1dec", " 1jan", " 1feb", " 1mrt", " 1apr", " 1mei"};

// Moves from item `from` to item `to` with Right, one step per key.
std::vector<Step> rightTo(int from, int to) {
    std::vector<Step> walk;
    for (int k = from; k != to;) {
        k = k % 10 + 1;
        walk.push_back({keys::RIGHT, k});
    }
    return walk;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
using testing_support::operator+;

// Runs the program into the listing (Dutch) and through `walk`, checking the
// screen after every key: exactly one yellow frame, on the expected item;
// after an arrow key the previous item's frame erased in Red; the page and
// stamp where the step names them.
void walkListing(const std::filesystem::path& dir, const std::vector<Step>& walk, Page start = {3, 0}) {
    Script script = toMenuItem(1);
    const std::size_t entry = script.size();
    for (const Step& s : walk) script.push_back({s.key});
    const RunResult run = runProgram(dir, script);
    ASSERT_TRUE(run.scriptEnded) << "exit code " << run.exitCode;
    ASSERT_EQ(run.frames.size(), entry + walk.size() + 1);

    expectPage(run.frames[entry], start.option, start.first);
    int previous = 3;
    for (std::size_t j = 0; j < walk.size(); ++j) {
        const Step& s = walk[j];
        const Frame& frame = run.frames[entry + j + 1];
        SCOPED_TRACE("after key " + std::to_string(j + 1) + ", item " + std::to_string(s.item));
        EXPECT_EQ(frameColour(frame, s.item), YELLOW);
        EXPECT_EQ(yellowFrames(frame), 1);
        if (s.item != previous) {
            EXPECT_EQ(frameColour(frame, previous), RED);
        }
        if (s.page) {
            expectPage(frame, s.page->option, s.page->first);
            expectStamp(frame, DUTCH_STAMPS[s.page->option - 1]);
        }
        previous = s.item;
    }
}

// ---- tests ----------------------------------------------------------------

struct Language {
    int taal;
    std::string_view stamp, bar, caption, hint;
};

TEST(Listing, DrawsTheWholeFirstScreenInEachLanguage) {
    const auto dir = familyOf(60);
    const Language languages[] = {
        {1, " 1jan", " 1nov  1dec  1jan  1feb  1mrt  1apr  1mei  STOP -17jr +17jr ", " plaats jaarwisseling",
         " navigeren met pijltoetsen,  bevestigen met KEY "},
        {2, " 1jan", " 1nov  1dec  1jan  1feb  1mar  1apr  1may  QUIT -17yr +17yr ", "date year-change",
         "navigation with arrow-key, confirmation with KEY"},
        {3, " 1Jan", " 1Nov  1Dez  1Jan  1Feb  1Mrz  1Apr  1Mai  STOP -17Jr +17Jr ", "Datum Jahreswechsel",
         "navigation mit Pfeiltasten,  accordieren mit KEY"},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE("language " + std::to_string(l.taal));
        const RunResult run = runProgram(dir.path(), toMenuItem(1, l.taal));
        ASSERT_TRUE(run.scriptEnded);
        const Frame expected = reference([&] {
            auto& pixels = platform::screen().pixels;
            bgi::OutTextXY(76, 4, "TVLs jjjj    Rwen  Drn1  Drn2  Drn3  Drn4    brk eik els den>");
            bgi::OutTextXY(76, 20, "    .    1    .    2    .    3    .    4    .    5    .    6>");
            drawPage(3, 0);
            drawStamp(l.stamp);
            for (int y = 446; y <= 462; ++y)
                for (int x = 74; x <= 553; ++x) pixels[y * platform::WIDTH + x] = RED;
            bgi::OutTextXY(74, 450, l.bar);
            bgi::OutTextXY(122, 432, l.caption);
            bgi::OutTextXY(122, 468, l.hint);
            forOutline(itemFrame(3), [&](int x, int y) { pixels[y * platform::WIDTH + x] = YELLOW; });
        });
        EXPECT_TRUE(sameRegion(run.last(), expected, 0, 0, platform::WIDTH - 1, platform::HEIGHT - 1));
        // The 61st byte ('#') of the records: its cells stay background.
        for (int y = 46; y < 46 + 24 * 16; ++y)
            for (int x = 556; x <= 563; ++x) ASSERT_EQ(pixel(run.last(), x, y), BLUE) << x << ", " << y;
    }
}

TEST(Listing, PagesBy17WithinTheFile) {
    struct Case {
        const char* name;
        int records, partial;
        std::vector<Step> walk;
    };
    const std::vector<Step> to9 = rightTo(3, 9), to10 = rightTo(3, 10);
    const Case cases[] = {
        {"-17 on the first page stays at record 0", 60, 0, to9 + std::vector<Step>{{keys::ENTER, 9, Page{3, 0}}}},
        {"+17 pages on with Enter and ends where the last record is last", 60, 0,
         to10 + std::vector<Step>{{keys::ENTER, 10, Page{3, 17}},
                                  {keys::ENTER, 10, Page{3, 34}},
                                  {keys::ENTER, 10, Page{3, 36}},
                                  {keys::ENTER, 10, Page{3, 36}}}},
        {"+17 then -17 back to the start", 60, 0,
         to10 + std::vector<Step>{{keys::ENTER, 10, Page{3, 17}},
                                  {keys::LEFT, 9},
                                  {keys::ENTER, 9, Page{3, 0}},
                                  {keys::ENTER, 9, Page{3, 0}}}},
        {"a trailing partial record is never read", 40, 30,
         to10 + std::vector<Step>{{keys::ENTER, 10, Page{3, 16}}, {keys::ENTER, 10, Page{3, 16}}}},
        {"a file of exactly one page never moves", 24, 0,
         to10 + std::vector<Step>{{keys::ENTER, 10, Page{3, 0}}, {keys::LEFT, 9}, {keys::ENTER, 9, Page{3, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder dir;
        writeFile(dir.path(), 3, c.records, c.partial);
        walkListing(dir.path(), c.walk);
    }
}

TEST(Listing, ArrowsMoveTheFrameWithWrapAndOtherKeysConfirm) {
    const auto dir = familyOf(60);
    SCOPED_TRACE("wrap");
    walkListing(dir.path(), {{keys::LEFT, 2}, {keys::LEFT, 1}, {keys::LEFT, 10}, {keys::RIGHT, 1}, {keys::UP, 10},
                      {keys::DOWN, 1}});

    struct Move {
        std::string key;
        int item;
    };
    const Move moves[] = {{keys::UP, 2}, {keys::LEFT, 2}, {"H", 2}, {"K", 2},
                          {keys::DOWN, 4}, {keys::RIGHT, 4}, {"M", 4}, {"P", 4}};
    for (const Move& m : moves) {
        SCOPED_TRACE("move key " + std::to_string(static_cast<unsigned char>(m.key.back())));
        walkListing(dir.path(), {{m.key, m.item}});
    }
    // Each confirming key on "+17" pages on.
    const std::string confirms[] = {keys::ENTER, keys::ESC, keys::SPACE, "7", "h", "p", keys::F1, keys::HOME,
                                    keys::CTRL_UP, keys::CLOSE};
    for (const std::string& key : confirms) {
        SCOPED_TRACE("confirm key " + std::to_string(static_cast<unsigned char>(key.back())));
        walkListing(dir.path(), rightTo(3, 10) + std::vector<Step>{{key, 10, Page{3, 17}}});
    }
}

TEST(Listing, ChoosingADateKeepsTheRecordNumberClampedToTheNewFile) {
    const ScratchFolder dir;
    writeFile(dir.path(), 3, 60);
    writeFile(dir.path(), 5, 30);
    SCOPED_TRACE("shorter file");
    walkListing(dir.path(), rightTo(3, 10) + std::vector<Step>{{keys::ENTER, 10, Page{3, 17}},
                                                          {keys::ENTER, 10, Page{3, 34}}} +
                         rightTo(10, 5) + std::vector<Step>{{keys::ENTER, 5, Page{5, 6}}});
    SCOPED_TRACE("the open file again");
    walkListing(dir.path(), rightTo(3, 10) + std::vector<Step>{{keys::ENTER, 10, Page{3, 17}}} + rightTo(10, 3) +
                         std::vector<Step>{{keys::ENTER, 3, Page{3, 17}}});
}

TEST(Listing, StampNamesTheChosenDateInTheVisitsLanguage) {
    struct Case {
        int taal, item;
        std::string_view stamp;
    };
    const Case cases[] = {{1, 5, " 1mrt"}, {2, 7, " 1may"}, {3, 2, " 1Dez"}, {3, 5, " 1Mrz"}, {2, 1, " 1nov"}};
    const auto dir = familyOf(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stamp));
        Script script = toMenuItem(1, c.taal);
        for (int k = 3; k != c.item; k = k % 10 + 1) script.push_back({keys::RIGHT});
        script.push_back({keys::ENTER});
        const RunResult run = runProgram(dir.path(), script);
        ASSERT_TRUE(run.scriptEnded);
        expectStamp(run.last(), c.stamp);
        expectPage(run.last(), c.item, 0);
    }
}

// A visit that pages to record 17, confirms `item` (10 means no more) and
// stops, then menu item 1 again: the menu between and the new visit.
struct Revisit {
    Frame menu, listing;
};
Revisit revisit(const std::filesystem::path& dir, int item) {
    Script script = toMenuItem(1);
    for (int k = 3; k != 10; k = k % 10 + 1) script.push_back({keys::RIGHT});
    script.push_back({keys::ENTER});  // +17
    for (int k = 10; k != item; k = k % 10 + 1) script.push_back({keys::RIGHT});
    if (item != 10) script.push_back({keys::ENTER});
    for (int k = item; k != 8; k = k % 10 + 1) script.push_back({keys::RIGHT});
    script = script + steps({keys::ENTER, keys::ENTER});  // STOP, then menu item 1 again
    const RunResult run = runProgram(dir, script);
    EXPECT_TRUE(run.scriptEnded);
    return {run.frames[run.frames.size() - 2], run.last()};
}

TEST(Listing, EveryVisitStartsAtRecord0WithItem3OnTheFileLeftOpen) {
    const ScratchFolder dir;
    writeFile(dir.path(), 3, 60);
    writeFile(dir.path(), 5, 30);
    {
        SCOPED_TRACE("after paging only");
        const Revisit r = revisit(dir.path(), 10);
        EXPECT_EQ(pixel(r.menu, 0, 0), BLACK) << "STOP returns to the menu";
        expectPage(r.listing, 3, 0);
        expectStamp(r.listing, " 1jan");
        EXPECT_EQ(frameColour(r.listing, 3), YELLOW);
        EXPECT_EQ(yellowFrames(r.listing), 1);
    }
    {
        SCOPED_TRACE("after choosing 1mrt");
        const Revisit r = revisit(dir.path(), 5);
        expectPage(r.listing, 5, 0);
        expectStamp(r.listing, " 1mrt");
        EXPECT_EQ(frameColour(r.listing, 3), YELLOW);
    }
}

TEST(Listing, FileFailuresEndTheProgram) {
    struct Case {
        const char* name;
        int vs3Records, vs5Records;  // 0: no such file
        int exitCode;
    };
    // The script enters the listing and chooses 1mrt.
    const Case cases[] = {
        {"start-up file of 23 records", 23, 30, 100},
        {"chosen file of 23 records", 30, 23, 100},
        {"chosen file missing", 30, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder dir;
        writeFile(dir.path(), 3, c.vs3Records);
        if (c.vs5Records > 0) writeFile(dir.path(), 5, c.vs5Records);
        const RunResult run = runProgram(dir.path(), toMenuItem(1) + steps({keys::RIGHT, keys::RIGHT, keys::ENTER}));
        EXPECT_FALSE(run.scriptEnded);
        EXPECT_EQ(run.exitCode, c.exitCode);
    }
}

}  // namespace
