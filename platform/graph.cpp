// The BGI operations: drawing goes into the one canvas, opening, waiting and
// closing go to the installed backend.
#include "graph.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend.h"
#include "canvas.h"
#include "exhibit.h"
#include "glyphs.h"
#include "kiosk_mode.h"

namespace platform {

namespace {
Canvas theScreen;
Backend* theBackend = nullptr;
int readKeyLimit = FOREVER;

Backend& backend() {
    if (theBackend == nullptr) {
        std::fputs("torvelin: no window backend installed\n", stderr);
        std::exit(1);
    }
    return *theBackend;
}

// The colour most common on the canvas in the rectangle of width x height
// from (left, top), clipped to the canvas; the lower index on a tie. False
// when nothing of it lies on the canvas.
bool commonestColour(const Canvas& canvas, int left, int top, int width, int height, std::uint8_t& colour) {
    const int x1 = std::max(left, 0), y1 = std::max(top, 0);
    const int x2 = std::min(left + width, WIDTH), y2 = std::min(top + height, HEIGHT);
    if (x1 >= x2 || y1 >= y2) return false;
    std::array<int, 16> counts{};
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) ++counts[canvas.at(x, y) % 16];
    colour = static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    return true;
}
}  // namespace

void installBackend(Backend* backend) { theBackend = backend; }

void setKioskMode(int idleSeconds) { readKeyLimit = idleSeconds > 0 ? idleSeconds * 1000 : FOREVER; }
int idleLimit() { return readKeyLimit; }
bool kioskMode() { return readKeyLimit != FOREVER; }
Backend* installedBackend() { return theBackend; }
Canvas& screen() { return theScreen; }

}  // namespace platform

namespace bgi {

using platform::screen;

void InitGraph(std::int16_t& driver, std::int16_t& mode, const char* title) {
    std::string windowError;
    const bool windowOpened = platform::backend().open(title, windowError);
    if (!windowOpened) {
        std::fprintf(stderr, "torvelin: cannot open the window: %s\n", windowError.c_str());
        std::exit(1);
    }
    screen().reset();
    platform::backend().cleared(0, 0, platform::WIDTH - 1, platform::HEIGHT - 1);
    driver = 2;
    mode = 4;
}

void SetGraphMode(std::int16_t) {}

void CloseGraph() {
    if (platform::installedBackend() != nullptr && platform::installedBackend()->isOpen())
        platform::installedBackend()->close();
}

std::int16_t GetMaxX() { return platform::WIDTH - 1; }
std::int16_t GetMaxY() { return platform::HEIGHT - 1; }

void SetViewPort(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, bool clip) {
    screen().setViewPort(x1, y1, x2, y2, clip);
}
void ClearViewPort() {
    screen().clearViewPort();
    if (platform::installedBackend() == nullptr) return;
    const platform::ViewPort& view = screen().state.viewPort;
    platform::installedBackend()->cleared(view.x1, view.y1, view.x2, view.y2);
}
void SetColor(Colour colour) { screen().state.colour = static_cast<std::uint8_t>(colour % 16); }
void SetBkColor(Colour colour) { screen().state.background = static_cast<std::uint8_t>(colour % 16); }

void SetLineStyle(std::uint16_t style, std::uint16_t, std::uint16_t thickness) {
    screen().state.lineStyle = style == 1 ? 1 : 0;
    screen().state.thickness = thickness == 3 ? 3 : 1;
}

void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) { screen().line(x1, y1, x2, y2); }
void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    screen().rectangle(x1, y1, x2, y2);
}
void SetFillStyle(std::uint16_t, Colour colour) { screen().state.fillColour = static_cast<std::uint8_t>(colour % 16); }
void FloodFill(std::int16_t x, std::int16_t y, Colour border) {
    screen().floodFill(x, y, static_cast<std::uint8_t>(border % 16));
}

void SetTextStyle(std::uint16_t, std::uint16_t, std::uint16_t size) {
    const int n = size < 1 ? 1 : size;
    screen().state.textSize = n > platform::MAX_TEXT_SIZE ? platform::MAX_TEXT_SIZE : n;
}

void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text) {
    platform::Backend* const told = platform::installedBackend();
    const platform::DrawState& state = screen().state;
    platform::DrawnText drawn{x + state.viewPort.x1, y + state.viewPort.y1, text, state.colour, 0};
    // Cells of 4n x 8n pixels at text size n.
    const bool shown = told != nullptr && told->wantsTexts()
        && platform::commonestColour(screen(), drawn.x, drawn.y, static_cast<int>(text.size()) * 4 * state.textSize,
                                     8 * state.textSize, drawn.under);
    screen().drawText(x, y, text);
    if (shown) told->textDrawn(drawn);
}

bool KeyPressed() { return platform::backend().keyPressed(); }
char ReadKey() {
    const auto key = platform::backend().readKey(screen(), platform::idleLimit());
    if (!key) throw platform::VisitorLeft{};
    return static_cast<char>(*key);
}

}  // namespace bgi
