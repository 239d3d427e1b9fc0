// Where the picture is shown and the keys come from: a real window (SDL on
// Linux, Win32 on Windows), the page in a browser, or a headless twin for
// tests. The BGI operations draw into the canvas and talk to the installed
// backend only to open, show, wait and close.
#pragma once

#include <cstdint>
#include <string>

#include "canvas.h"

namespace platform {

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
};

// The backend the BGI operations use; the program's main installs one first.
void installBackend(Backend* backend);
Backend* installedBackend();

// The canvas behind the BGI operations (for tests, tools and backends).
Canvas& screen();

}  // namespace platform
