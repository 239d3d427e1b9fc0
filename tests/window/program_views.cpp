#define XK_MISCELLANY
#include <X11/keysym.h>

#include "program_views.h"

#include "fixtures.h"

namespace window_test {

PixelCheck slotTop(int slot, platform::Rgb colour) { return {178 + 96 * (slot - 1) + 20, 452, colour}; }

PixelCheck itemEdge(int item, platform::Rgb colour) { return {517, 112 + 16 * item, colour}; }

const std::vector<PixelCheck> LANGUAGE_SCREEN = {
    {5, 470, BLACK}, {75, 85, BLUE}, {70, 80, YELLOW}, {579, 369, BLUE}, slotTop(1, YELLOW), slotTop(2, RED)};

std::vector<PixelCheck> menuWithItem(int item, int previous) {
    return {{95, 95, BLUE}, {90, 90, YELLOW}, {5, 470, BLACK}, itemEdge(item, YELLOW), itemEdge(previous, BLUE)};
}

void writeShellFamily(const std::filesystem::path& folder, int records) {
    testing_support::writeFamily(folder, records, [](int option, int year) {
        testing_support::YearRecord r;
        r.year = year;
        r.precipitation = 700 + 10 * option;
        r.drains = {400, 350, 300, 250};
        r.heightsDm = {0, 10, 50, 60};
        return r;
    });
}

Window startProgram(XSession& x) {
    const auto found = x.waitForWindow(PROGRAM_TITLE, Seconds(20));
    check(found.has_value(), "no window titled \"" + PROGRAM_TITLE + "\" appeared");
    const auto g = x.geometry(*found);
    check(g && g->width == platform::WIDTH && g->height == platform::HEIGHT, "the client area is not 640 x 480");
    x.focus(*found);
    return *found;
}

void expectCleanEnd(XSession& x, ChildProcess& child, Window window, const std::string& after) {
    const auto status = child.waitForExit(Seconds(10));
    check(status.has_value(), "the program did not end after " + after);
    check(status->exited && status->code == 0,
          "the program did not end with exit code 0 after " + after + " but " +
              (status->exited ? "with " : "by signal ") + std::to_string(status->code) + ": " + child.errorOutput());
    check(!x.exists(window), "the window outlived the program");
}

void leaveThroughStop(XSession& x, ChildProcess& child, Window window) {
    x.tap(XK_Return);
    expectPixels(x, window, menuWithItem(1, 9), "the menu on item 1", "menu");
    x.tap(XK_Up);
    expectPixels(x, window, menuWithItem(9, 1), "the menu after Up from item 1", "menu-stop");
    x.tap(XK_Return);
    expectCleanEnd(x, child, window, "Stop");
}

}  // namespace window_test
