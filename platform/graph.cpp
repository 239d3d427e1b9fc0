// The BGI operations: drawing goes into the one canvas, opening, waiting and
// closing go to the installed backend.
#include "graph.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend.h"
#include "canvas.h"
#include "glyphs.h"

namespace platform {

namespace {
Canvas theScreen;
Backend* theBackend = nullptr;

Backend& backend() {
    if (theBackend == nullptr) {
        std::fputs("torvelin: no window backend installed\n", stderr);
        std::exit(1);
    }
    return *theBackend;
}
}  // namespace

void installBackend(Backend* backend) { theBackend = backend; }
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
void ClearViewPort() { screen().clearViewPort(); }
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

void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text) { screen().drawText(x, y, text); }

bool KeyPressed() { return platform::backend().keyPressed(); }
char ReadKey() { return static_cast<char>(platform::backend().readKey(screen())); }

}  // namespace bgi
