// The headless backend: the same canvas with no window, driven by a script of
// keys. Each time the program starts to wait for a key, the backend keeps a
// copy of the canvas (what a person would see then) and hands out the keys of
// the next step. When the script is used up, or at a step without keys, the
// wait throws ScriptEnd, which unwinds the program.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend.h"

namespace platform {

// One wait of the program. `typedAhead` is typed while the screen before the
// wait is still being drawn: it is in the key buffer before the wait begins,
// at the program's first look at the buffer once the keys before are used
// up, whether that look asks for a key or only whether one is there. `keys`
// arrive while it waits. Extended keys are written as "\0" followed by the
// code.
// `beforeKeys`, when set, runs at the wait just before the keys arrive (for
// tests that change the world while the program waits, e.g. a data file).
struct ScriptStep {
    std::string keys;
    std::string typedAhead{};
    std::function<void()> beforeKeys{};
};

struct ScriptEnd {};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(std::vector<ScriptStep> script);

    bool open(const char* title, std::string& error) override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool keyPressed() override;
    std::uint8_t readKey(const Canvas& picture) override;
    // No display: the report on standard error is all there is.
    void showErrorBox(const std::string& report) override;
    void highlighted(const Highlight& highlight) override;

    // A highlight as told, with its own copy of the item's text.
    struct ToldHighlight {
        std::string item;
        int number, count, language;
        bool operator==(const ToldHighlight&) const = default;
    };
    // Every highlight told, in order.
    const std::vector<ToldHighlight>& highlights() const { return highlights_; }

    // The canvas at each wait, in order.
    const std::vector<Canvas::Pixels>& frames() const { return frames_; }
    const std::string& title() const { return title_; }
    int openCount() const { return openCount_; }
    int closeCount() const { return closeCount_; }
    // The canvas as it was when the window was closed (the last picture).
    const Canvas::Pixels& closedPicture() const { return closedPicture_; }

private:
    void deliverTypedAhead();

    std::vector<ScriptStep> script_;
    std::size_t nextStep_ = 0;
    bool aheadDelivered_ = false;
    std::string buffer_;
    std::vector<Canvas::Pixels> frames_;
    Canvas::Pixels closedPicture_{};
    std::vector<ToldHighlight> highlights_;
    std::string title_;
    bool open_ = false;
    int openCount_ = 0, closeCount_ = 0;
};

}  // namespace platform
