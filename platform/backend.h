// Where the picture is shown and the keys come from: a real window (SDL on
// Linux, Win32 on Windows), the page in a browser, or a headless twin for
// tests. The BGI operations draw into the canvas and talk to the installed
// backend only to open, show, wait and close.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "canvas.h"

namespace platform {

// A text as the program drew it: the top-left corner of its first cell on
// the canvas, its Windows-1252 bytes, its colour, and the colour that was
// most common in its cells before (the program erases a text by drawing it
// again in that colour).
struct DrawnText {
    int x = 0, y = 0;
    std::string_view text;
    std::uint8_t colour = 0;
    std::uint8_t under = 0;
};

// The highlighted item of a choice as the program names it (Windows-1252),
// its number from 1, the number of items and the program's language
// (1 Dutch, 2 English, 3 German).
struct Highlight {
    std::string_view item;
    int number = 0, count = 0;
    int language = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Opens the window; false with a reason when none can be opened.
    virtual bool open(const char* title, std::string& error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // True while the key buffer holds a character; never waits.
    virtual bool keyPressed() = 0;
    // The next character of the key buffer. When it is empty, shows `picture`
    // and waits for a key.
    virtual std::uint8_t readKey(const Canvas& picture) = 0;
    // Shows the run-time error report in a message box titled "Error" and
    // waits until it is dismissed; does nothing where no display exists.
    virtual void showErrorBox(const std::string& report) = 0;
    // Told of each text drawn on the canvas and of each rectangle cleared
    // (inclusive corners), for a backend that gives the screen's texts to
    // assistive technology (wantsTexts true); the others ignore them.
    virtual bool wantsTexts() const { return false; }
    virtual void textDrawn(const DrawnText&) {}
    virtual void cleared(int, int, int, int) {}
    // Told where the highlight rests each time the program waits in a
    // choice; ignored by default.
    virtual void highlighted(const Highlight&) {}
};

// The backend the BGI operations use; the program's main installs one first.
void installBackend(Backend* backend);
Backend* installedBackend();

// The canvas behind the BGI operations (for tests, tools and backends).
Canvas& screen();

}  // namespace platform
