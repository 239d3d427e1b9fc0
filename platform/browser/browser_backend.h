// The program in a web page (WebAssembly): the canvas is shown on the page's
// <canvas> whenever the program starts to wait for a key; keys come from the
// page's key handler, translated by the same rules as on the desktop. The
// program's blocking key read suspends it (Asyncify) until the page delivers
// a key. The page's side of this is web/src/page.js.
#pragma once

#include "backend.h"

namespace platform {

class BrowserBackend : public Backend {
public:
    bool open(const char* title, std::string& error) override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool keyPressed() override;
    std::uint8_t readKey(const Canvas& picture) override;
    // The page's modal box titled "Error"; returns when the visitor dismisses it.
    void showErrorBox(const std::string& report) override;
    // The page keeps the screen's texts for screen readers.
    bool wantsTexts() const override { return true; }
    void textDrawn(const DrawnText& drawn) override;
    void cleared(int x1, int y1, int x2, int y2) override;
    void highlighted(const Highlight& highlight) override;

private:
    bool open_ = false;
};

}  // namespace platform
