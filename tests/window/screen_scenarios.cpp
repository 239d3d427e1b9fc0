// A scenario on the real program: one visit through all eight screens of the
// main menu and Stop, on a data family whose values are the same in every
// year, so that each chart line is straight and lies on the row its chart's
// formula gives. A key is typed only once the window shows the answer to the
// key before it: the window gets a new picture only when the program starts
// to wait for a key, after it has dropped the keys typed while it drew.
#define XK_MISCELLANY
#include <X11/keysym.h>

#include <array>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "driver_checks.h"
#include "fixtures.h"
#include "graph.h"
#include "headless.h"
#include "program_views.h"

namespace window_test {

namespace {

struct OptionValues {
    int precipitation;          // mm
    std::array<int, 4> drains;  // mm, lysimeters 1..4
};

// Every year of the file of year-change option k holds FAMILY[k - 1]. Option
// 3 is the start-up file; option 7 is chosen in the precipitation chart and
// stays open for the charts after it.
constexpr std::array<OptionValues, 7> FAMILY = {{
    {600, {300, 280, 260, 240}},
    {610, {305, 285, 265, 245}},
    {650, {325, 300, 275, 250}},
    {700, {350, 330, 310, 290}},
    {720, {360, 340, 320, 300}},
    {750, {370, 350, 330, 310}},
    {850, {190, 400, 500, 600}},
}};

testing_support::YearRecord recordOf(int option, int year) {
    testing_support::YearRecord r;
    r.year = year;
    r.precipitation = FAMILY[option - 1].precipitation;
    r.drains = FAMILY[option - 1].drains;
    return r;
}

// The first 60 of the 61 bytes of record `index` of option `option`'s file:
// what the listing shows of it.
std::string shownRecord(const std::filesystem::path& folder, int option, int index) {
    std::ifstream in(folder / ("torvelin.vs" + std::to_string(option)), std::ios::binary);
    in.seekg(61 * index);
    std::string bytes(60, '\0');
    in.read(bytes.data(), 60);
    check(in.gcount() == 60, "the fixture has no record " + std::to_string(index));
    return bytes;
}

// round(n / d) for n >= 0 and d > 0, an exact half to the even neighbour.
int roundHalfEven(long n, long d) {
    long q = n / d;
    const long twiceRest = 2 * (n % d);
    if (twiceRest > d || (twiceRest == d && q % 2 == 1)) ++q;
    return static_cast<int>(q);
}
// An amount of A mm in the precipitation charts lies at 410 - 0.35 A.
int amountRow(long mm) { return roundHalfEven(41000 - 35 * mm, 100); }
// A drain D of a precipitation P in the percentage chart: 410 - 375 D / P.
int shareRow(long drain, long precipitation) { return roundHalfEven(410 * precipitation - 375 * drain, precipitation); }
// A running total of C mm in the cumulative chart: 410 - 0.008 C.
int totalRow(long mm) { return roundHalfEven(410000 - 8 * mm, 1000); }

std::vector<PixelCheck> joined(std::initializer_list<std::vector<PixelCheck>> parts) {
    std::vector<PixelCheck> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The horizontal lines of the yearly charts are looked at in column 400:
// between the grid lines at x = 335 and 435 and clear of every text.
constexpr int LINE_X = 400;

std::vector<PixelCheck> thinLineAt(int y) {
    return {{LINE_X, y - 1, BLUE}, {LINE_X, y, YELLOW}, {LINE_X, y + 1, BLUE}};
}
// A thick line is 3 pixels wide, centred on its row.
std::vector<PixelCheck> thickLineAt(int y) {
    return {{LINE_X, y - 2, BLUE}, {LINE_X, y - 1, YELLOW}, {LINE_X, y, YELLOW}, {LINE_X, y + 1, YELLOW},
            {LINE_X, y + 2, BLUE}};
}

// A command bar whose item k spans x = left + 48(k - 1) .. left + 48k - 1 on
// rows 446..462. The middle of an item's side edges lies in the blanks that
// begin and end every item's text, so it shows the item's frame: Yellow
// while framed, Red once erased or where none was drawn (the bar's colour).
struct CommandBar {
    int left, items;

    std::vector<PixelCheck> frame(int item, platform::Rgb colour) const {
        return {{left + 48 * (item - 1), 454, colour}, {left + 48 * item - 1, 454, colour}};
    }
    // Item `item` framed, item `other` not.
    std::vector<PixelCheck> framed(int item, int other) const {
        return joined({frame(item, YELLOW), frame(other, RED)});
    }
};
constexpr CommandBar LISTING_BAR{74, 10}, CHART_BAR{32, 12}, CUMULATIVE_BAR{128, 8};

// A rectangle of the window, both corners included, that must show exactly
// the pixels of `expected` there.
struct RegionCheck {
    int left, top, right, bottom;
    Image expected;
};

std::string regionMismatch(const Image& image, const RegionCheck& r) {
    if (image.width <= r.right || image.height <= r.bottom) return "no picture";
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            if (!(image.at(x, y) == r.expected.at(x, y)))
                return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " + describe(image.at(x, y)) +
                       " instead of " + describe(r.expected.at(x, y));
    return {};
}

// The picture that `draw` makes on a Blue screen in Yellow, size 2 text and
// thin solid lines: the same operations on the headless canvas, so texts
// come out in the glyphs of the font the program draws with.
Image drawnOnBlue(const std::function<void()>& draw) {
    static platform::HeadlessBackend canvasOnly({});
    [[maybe_unused]] static const bool opened = [] {
        platform::installBackend(&canvasOnly);
        std::int16_t driver = 0, mode = 0;
        bgi::InitGraph(driver, mode, "expected pictures");
        return true;
    }();
    bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
    bgi::SetBkColor(bgi::Blue);
    bgi::ClearViewPort();
    bgi::SetColor(bgi::Yellow);
    bgi::SetLineStyle(0, 0, 1);
    bgi::SetTextStyle(0, 0, 2);
    draw();
    return imageOf(platform::screen().pixels);
}

// The cells of a size-2 text (8 x 16 pixels each) at (x, y), holding it alone.
RegionCheck textCells(int x, int y, const std::string& text) {
    const auto x16 = static_cast<std::int16_t>(x), y16 = static_cast<std::int16_t>(y);
    const int right = x + 8 * static_cast<int>(text.size()) - 1;
    return {x, y, right, y + 15, drawnOnBlue([&] { bgi::OutTextXY(x16, y16, text); })};
}

// The stamp of a yearly chart: the four-character label of the open option
// at (255, 390) in size 4 (16 x 32 cells), crossed by the time axis at
// y = 410, which the frame draws over it in the frame's colour.
RegionCheck chartStamp(std::string_view label, bgi::Colour axis) {
    const auto picture = drawnOnBlue([&] {
        bgi::SetTextStyle(0, 0, 4);
        bgi::OutTextXY(255, 390, label);
        bgi::SetColor(axis);
        bgi::Line(35, 410, 610, 410);
    });
    return {255, 390, 255 + 16 * static_cast<int>(label.size()) - 1, 421, picture};
}

struct View {
    std::vector<PixelCheck> pixels;
    std::vector<RegionCheck> regions{};
};

// A pixel no screen draws on: Blue on every screen, Black on the menu.
const PixelCheck BLUE_SCREEN{10, 300, BLUE};

// Records 0 to 23 of the start-up file, the first at y = 46, the last at
// y = 414; the bar framed on item 3.
View listing(const std::filesystem::path& folder) {
    return {joined({{BLUE_SCREEN}, LISTING_BAR.framed(3, 4)}),
            {textCells(76, 46, shownRecord(folder, 3, 0)), textCells(76, 414, shownRecord(folder, 3, 23))}};
}

// Bar 1 of the programme chart is Red up to x = 600, bar 9 LightBlue (shown
// LightGray) up to x = 275, both outlined in Yellow.
const View PROGRAMME_CHART{
    {BLUE_SCREEN, {590, 80, RED}, {600, 80, YELLOW}, {250, 370, LIGHT_GRAY}, {275, 370, YELLOW}}};

// A tree chart: its LightGray value axis, the reference line at 2.6 m
// (y = 336, only in the deciduous chart) and the one at 0.4 m (y = 424),
// and the 1964 mark at x = 455 of the series outside the lysimeter, `dm`
// decimetres high: a letter at y = 436 - 4 dm.
View treeChart(bool deciduous, int dm, const std::string& mark) {
    std::vector<PixelCheck> pixels{BLUE_SCREEN, {35, 300, LIGHT_GRAY}, {60, 424, YELLOW}};
    if (deciduous)
        pixels.insert(pixels.end(), {{60, 335, BLUE}, {60, 336, YELLOW}, {60, 337, BLUE}});
    else
        pixels.push_back({60, 336, BLUE});
    return {pixels, {textCells(455, 436 - 4 * dm, mark)}};
}

// The open data file of a chart and the stamp naming it (Dutch labels).
struct OpenOption {
    int option;
    std::string_view stamp;
};
constexpr OpenOption START_UP{3, "1jan"}, MAY{7, "1mei"};

// Lysimeter 1 is shown on entry to a chart; a thin precipitation and a thick
// drain line at their rows, the Yellow value axis at x = 35.
View precipitationChart(OpenOption open, int framedItem, int otherItem) {
    const auto& values = FAMILY[open.option - 1];
    return {joined({{BLUE_SCREEN, {35, 300, YELLOW}}, thinLineAt(amountRow(values.precipitation)),
                    thickLineAt(amountRow(values.drains[0])), CHART_BAR.framed(framedItem, otherItem)}),
            {chartStamp(open.stamp, bgi::Yellow)}};
}

// The thin and the thick line both show lysimeter 1 on entry, so they
// coincide; the 100 % line is solid at y = 35.
View percentageChart(OpenOption open) {
    const auto& values = FAMILY[open.option - 1];
    return {joined({{BLUE_SCREEN, {LINE_X, 35, YELLOW}}, thickLineAt(shareRow(values.drains[0], values.precipitation)),
                    CHART_BAR.framed(3, 4)}),
            {chartStamp(open.stamp, bgi::Yellow)}};
}

// Precipitation thin, the evaporation of lysimeter 1 (precipitation minus
// drain) thick; axes and grid LightGray, also where they cross the stamp.
View evaporationChart(OpenOption open) {
    const auto& values = FAMILY[open.option - 1];
    return {joined({{BLUE_SCREEN, {35, 300, LIGHT_GRAY}}, thinLineAt(amountRow(values.precipitation)),
                    thickLineAt(amountRow(values.precipitation - values.drains[0])), CHART_BAR.framed(3, 4)}),
            {chartStamp(open.stamp, bgi::LightGray)}};
}

// The running totals after n years stand at x = 35 + 10n. The thin
// precipitation curve is one pixel high where two segments meet; the thick
// evaporation curve of lysimeter 1 is looked at in its middle. The bar is
// the short one, ending at x = 512.
View cumulativeChart(OpenOption open) {
    const auto& values = FAMILY[open.option - 1];
    std::vector<PixelCheck> pixels{BLUE_SCREEN, {512, 454, RED}, {520, 454, BLUE}};
    for (const int n : {5, 15, 25, 35, 45}) {  // not on the grid lines at x = 135, 235, ...
        const int y = totalRow(static_cast<long>(values.precipitation) * n);
        pixels.insert(pixels.end(), {{35 + 10 * n, y - 1, BLUE}, {35 + 10 * n, y, YELLOW}, {35 + 10 * n, y + 1, BLUE}});
    }
    const long evaporation = values.precipitation - values.drains[0];
    for (const int n : {25, 45}) pixels.push_back({35 + 10 * n, totalRow(evaporation * n), YELLOW});
    return {joined({pixels, CUMULATIVE_BAR.framed(3, 4)}), {chartStamp(open.stamp, bgi::Yellow)}};
}

// Types keys into the program's window, each once the window shows the
// answer to the one before, and fails with a capture when an answer does
// not come.
class Visit {
public:
    Visit(XSession& x, Window window) : x_(x), window_(window) {}

    Window window() const { return window_; }

    void expect(const View& view, const std::string& when) {
        const std::string shot = "screens-" + std::to_string(++step_);
        expectView(
            x_, window_,
            [&](const Image& image) {
                if (auto wrong = describeMismatch(image, view.pixels); !wrong.empty()) return wrong;
                for (const auto& region : view.regions)
                    if (auto wrong = regionMismatch(image, region); !wrong.empty()) return wrong;
                return std::string();
            },
            when, shot);
    }

    void press(unsigned long keysym, const View& answer, const std::string& when) {
        x_.tap(keysym);
        expect(answer, when);
    }

    // From the menu framed on item - 1 (or on item 1) into screen `item`.
    void open(int item, const View& screen, const std::string& name) {
        if (item > 1) press(XK_Down, {menuWithItem(item, item - 1)}, "the menu moving to " + name);
        press(XK_Return, screen, name);
    }

    // Moves the frame along `bar` from `from` to `to`, Right forward and Left
    // back, wrapping at its ends, one key and one answer at a time.
    void moveFrame(const CommandBar& bar, int from, int to, unsigned long keysym, const std::string& screen) {
        for (int item = from; item != to;) {
            const int next = keysym == XK_Right ? item % bar.items + 1 : (item + bar.items - 2) % bar.items + 1;
            press(keysym, {bar.framed(next, item)},
                  screen + ": the frame from item " + std::to_string(item) + " to " + std::to_string(next));
            item = next;
        }
    }

    // Confirms the bar's STOP item; the menu comes back framed on `item`.
    void stop(int item, const std::string& screen) {
        press(XK_Return, {menuWithItem(item, item % 8 + 1)}, "the menu after " + screen);
    }

private:
    XSession& x_;
    Window window_;
    int step_ = 0;
};

}  // namespace

void screensScenario(const std::string& program) {
    const ScratchFolder folder;
    testing_support::writeFamily(folder.path(), 58, recordOf);
    XSession x;
    ChildProcess child({program}, folder.path());
    Visit visit(x, startProgram(x));

    visit.expect({LANGUAGE_SCREEN}, "the language screen");
    visit.press(XK_Return, {menuWithItem(1, 2)}, "the menu in Dutch");

    visit.open(1, listing(folder.path()), "the listing");
    visit.moveFrame(LISTING_BAR, 3, 8, XK_Right, "the listing");
    visit.stop(1, "the listing");

    // The fixed charts return on any key.
    visit.open(2, PROGRAMME_CHART, "the programme chart");
    visit.stop(2, "the programme chart");
    visit.open(3, treeChart(true, 50, "e"), "the deciduous tree chart");
    visit.stop(3, "the deciduous tree chart");
    visit.open(4, treeChart(false, 83, "d"), "the pine chart");
    visit.stop(4, "the pine chart");

    // The precipitation chart switches to 1 May: its lines move to option
    // 7's rows and the stamp says so; the charts after it keep that file.
    visit.open(5, precipitationChart(START_UP, 3, 4), "the precipitation chart");
    visit.moveFrame(CHART_BAR, 3, 7, XK_Right, "the precipitation chart");
    visit.press(XK_Return, precipitationChart(MAY, 7, 8), "the precipitation chart on 1 May");
    visit.moveFrame(CHART_BAR, 7, 8, XK_Right, "the precipitation chart");
    visit.stop(5, "the precipitation chart");

    visit.open(6, percentageChart(MAY), "the percentage chart");
    visit.moveFrame(CHART_BAR, 3, 8, XK_Right, "the percentage chart");
    visit.stop(6, "the percentage chart");

    visit.open(7, evaporationChart(MAY), "the evaporation chart");
    visit.moveFrame(CHART_BAR, 3, 8, XK_Right, "the evaporation chart");
    visit.stop(7, "the evaporation chart");

    // Its bar of eight items wraps from item 1 back to STOP.
    visit.open(8, cumulativeChart(MAY), "the cumulative chart");
    visit.moveFrame(CUMULATIVE_BAR, 3, 8, XK_Left, "the cumulative chart");
    visit.stop(8, "the cumulative chart");

    visit.press(XK_Down, {menuWithItem(9, 8)}, "the menu moving to Stop");
    x.tap(XK_Return);
    expectCleanEnd(x, child, visit.window(), "Stop");
}

}  // namespace window_test
