// Scenarios on the key echo program: the picture in the window, the window's
// geometry, repainting after being covered, the key codes of real key
// presses (US layout and German letters), the close button, closing, and
// signals.
#define XK_MISCELLANY
#define XK_LATIN1
#define XK_LATIN3
#define XK_XKB_KEYS
#define XK_CURRENCY
#include <X11/keysym.h>

#include <csignal>
#include <memory>

#include "child_process.h"
#include "driver_checks.h"

namespace window_test {

namespace {

struct KeyCase {
    const char* name;
    unsigned long keysym;
    std::vector<unsigned long> modifiers;
    const char* expected;  // the echoed line; nullptr: the press gives nothing
};

// The echo program started, its window found and focused, and its picture
// shown: from then on it waits for keys.
class EchoRun {
public:
    EchoRun(XSession& x, const std::string& program) : x_(x) {
        const auto canvasFile = folder_.path() / "canvas.raw";
        child_ = std::make_unique<ChildProcess>(std::vector<std::string>{program, canvasFile.string()},
                                                folder_.path());
        const auto ready = child_->readLine(Seconds(20));
        check(ready && *ready == "ready", "the echo program did not start");
        const auto found = x.waitForWindow(ECHO_TITLE, Seconds(10));
        check(found.has_value(), "no window titled \"" + ECHO_TITLE + "\" appeared");
        window_ = *found;
        x.focus(window_);
        expected_ = imageOf(loadCanvas(canvasFile));
        expectPicture("when the program first waits for a key", "first-wait");
    }

    Window window() const { return window_; }
    ChildProcess& child() { return *child_; }

    bool showsPicture(const Image& image) const { return firstDifference(expected_, image).empty(); }

    void expectPicture(const std::string& when, const std::string& shotName) {
        Image last;
        if (x_.waitForImage(window_, [&](const Image& image) { return showsPicture(image); }, Seconds(10), last))
            return;
        savePpm(last, shotName + "-window.ppm");
        savePpm(expected_, shotName + "-canvas.ppm");
        throw Failure(when + ": the window differs from the canvas: " + firstDifference(expected_, last));
    }

    void expectLine(const std::string& expected, const std::string& after) {
        window_test::expectLine(*child_, expected, after);
    }

    void press(const std::vector<KeyCase>& cases) {
        for (const auto& c : cases) {
            x_.tap(c.keysym, c.modifiers);
            if (c.expected != nullptr) expectLine(c.expected, c.name);
        }
    }

private:
    XSession& x_;
    ScratchFolder folder_;
    std::unique_ptr<ChildProcess> child_;
    Window window_ = 0;
    Image expected_;
};

}  // namespace

void keysScenario(const std::string& echoProgram) {
    XSession x;
    EchoRun run(x, echoProgram);

    const auto g = x.geometry(run.window());
    check(g && g->width == platform::WIDTH && g->height == platform::HEIGHT, "the client area is not 640 x 480");
    const int screenWidth = DisplayWidth(x.display(), DefaultScreen(x.display()));
    const int screenHeight = DisplayHeight(x.display(), DefaultScreen(x.display()));
    check(g->x == (screenWidth - platform::WIDTH) / 2 && g->y == (screenHeight - platform::HEIGHT) / 2,
          "the window is not centred: at (" + std::to_string(g->x) + "," + std::to_string(g->y) + ")");
    const auto limits = x.sizeLimits(run.window());
    check(limits && limits->minWidth == platform::WIDTH && limits->maxWidth == platform::WIDTH &&
              limits->minHeight == platform::HEIGHT && limits->maxHeight == platform::HEIGHT,
          "the window does not fix its size at 640 x 480");

    // Covered and uncovered while the program waits: the window repaints
    // itself from its picture.
    const Window cover = x.mapCover(g->x + 100, g->y + 100, 300, 200);
    Image covered;
    const bool coverShows = x.waitForImage(
        run.window(), [&](const Image& image) { return !run.showsPicture(image); }, Seconds(10), covered);
    x.destroy(cover);
    if (!coverShows) savePpm(covered, "covered.ppm");
    check(coverShows, "the covering window never showed in the capture (last capture in covered.ppm)");
    run.expectPicture("after being covered and uncovered", "uncovered");

    const unsigned long shift = XK_Shift_L, ctrl = XK_Control_L, alt = XK_Alt_L;
    run.press({
        {"Up", XK_Up, {}, "0 72"},
        {"F1", XK_F1, {}, "0 59"},
        {"a", XK_a, {}, "97"},
        {"Enter", XK_Return, {}, "13"},
        {"Shift+Up", XK_Up, {shift}, "0 72"},
        {"Down", XK_Down, {}, "0 80"},
        {"Left", XK_Left, {}, "0 75"},
        {"Right", XK_Right, {}, "0 77"},
        {"Shift+Left", XK_Left, {shift}, "0 75"},
        {"Home", XK_Home, {}, "0 71"},
        {"End", XK_End, {}, "0 79"},
        {"Page Up", XK_Prior, {}, "0 73"},
        {"Page Down", XK_Next, {}, "0 81"},
        {"F10", XK_F10, {}, "0 68"},
        {"Ctrl+Up", XK_Up, {ctrl}, "0 141"},
        {"Ctrl+Down", XK_Down, {ctrl}, "0 145"},
        {"Ctrl+Left", XK_Left, {ctrl}, "0 115"},
        {"Ctrl+Right", XK_Right, {ctrl}, "0 116"},
        {"Alt+Up", XK_Up, {alt}, "0 152"},
        {"Alt+Down", XK_Down, {alt}, "0 160"},
        {"Alt+Left", XK_Left, {alt}, "0 155"},
        {"Alt+Right", XK_Right, {alt}, "0 157"},
        {"Alt+F4", XK_F4, {alt}, "0 107"},
        {"Esc", XK_Escape, {}, "27"},
        {"Space", XK_space, {}, "32"},
        {"Backspace", XK_BackSpace, {}, "8"},
        {"Tab", XK_Tab, {}, "9"},
        {"keypad Enter", XK_KP_Enter, {}, "13"},
        {"keypad Up, NumLock off", XK_KP_Up, {}, "0 72"},
        {"keypad Right, NumLock off", XK_KP_Right, {}, "0 77"},
        {"Shift+a", XK_a, {shift}, "65"},
        {"Shift+h (typed H)", XK_h, {shift}, "72"},
        {"digit 1", XK_1, {}, "49"},
        {"Ctrl+a", XK_a, {ctrl}, "1"},
        {"Alt+x", XK_x, {alt}, "120"},
        {"Shift alone", XK_Shift_L, {}, nullptr},
        {"Ctrl alone", XK_Control_L, {}, nullptr},
        {"Alt alone", XK_Alt_L, {}, nullptr},
        {"b after the modifiers alone", XK_b, {}, "98"},
    });

    x.requestClose(run.window());
    run.expectLine("0 107", "the close request");
    check(x.hasWindow(ECHO_TITLE), "the window did not stay open after the close request");
    run.expectPicture("after the close request", "after-close");

    run.press({{"q", XK_q, {}, "113"}});
    run.expectLine("closed", "closing");
    check(!x.exists(run.window()), "the window still exists when CloseGraph has returned");
    run.child().writeLine("");
    const auto status = run.child().waitForExit(Seconds(10));
    check(status && status->exited && status->code == 0, "the echo program did not end with exit code 0");
}

void umlautScenario(const std::string& echoProgram) {
    XSession x;
    // Keys as a German keyboard has them, bound before the program starts.
    // (Switching the whole layout with setxkbmap does not take under Xvfb.)
    const std::vector<std::pair<unsigned long, unsigned long>> keys = {
        {XK_adiaeresis, XK_Adiaeresis}, {XK_odiaeresis, XK_Odiaeresis}, {XK_udiaeresis, XK_Udiaeresis},
        {XK_ssharp, XK_ssharp},         {XK_EuroSign, XK_EuroSign},     {XK_tslash, XK_Tslash}};
    for (const auto& [lower, upper] : keys)
        if (!x.bindSpareKey(lower, upper)) throw Skipped("no free key to put a German letter on");
    EchoRun run(x, echoProgram);

    const unsigned long shift = XK_Shift_L;
    run.press({
        {"a-umlaut", XK_adiaeresis, {}, "228"},
        {"o-umlaut", XK_odiaeresis, {}, "246"},
        {"u-umlaut", XK_udiaeresis, {}, "252"},
        {"sharp s", XK_ssharp, {}, "223"},
        {"Shift+a-umlaut", XK_adiaeresis, {shift}, "196"},
        {"Shift+u-umlaut", XK_udiaeresis, {shift}, "220"},
        {"euro sign", XK_EuroSign, {}, "128"},
        {"t with stroke, no Windows-1252 byte", XK_tslash, {}, nullptr},
        {"b after the dropped character", XK_b, {}, "98"},
        {"q", XK_q, {}, "113"},
    });
    run.expectLine("closed", "closing");
    run.child().writeLine("");
    const auto status = run.child().waitForExit(Seconds(10));
    check(status && status->exited && status->code == 0, "the echo program did not end with exit code 0");
}

void signalScenario(const std::string& echoProgram) {
    XSession x;
    for (const int signal : {SIGINT, SIGTERM}) {
        EchoRun run(x, echoProgram);
        run.child().signal(signal);
        const auto status = run.child().waitForExit(Seconds(10));
        check(status.has_value(), "signal " + std::to_string(signal) + " did not end the waiting program");
        check(!status->exited && status->code == signal,
              "the program ended otherwise than by signal " + std::to_string(signal));
    }
}

}  // namespace window_test
