// A client of the X server the window tests run under: finds top-level
// windows by title, focuses them, types real key events through XTest,
// captures a window's pixels and asks a window to close the way a window
// manager does (a WM_DELETE_WINDOW message).
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "image.h"

namespace window_test {

struct SizeLimits {
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
};

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;  // client area, relative to the root
    bool viewable = false;
};

class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // The top-level window whose _NET_WM_NAME (UTF-8) or WM_NAME is `title`
    // and that is viewable, once it is; nothing after `timeout`.
    std::optional<Window> waitForWindow(const std::string& title, Seconds timeout);
    // Whether a viewable top-level window with that title exists now.
    bool hasWindow(const std::string& title);
    // False once the window is destroyed.
    bool exists(Window window);
    std::optional<Geometry> geometry(Window window);
    // Minimum and maximum size from WM_NORMAL_HINTS, when both are given.
    std::optional<SizeLimits> sizeLimits(Window window);

    // Raises the window and gives it the keyboard focus (there is no window
    // manager to do it).
    void focus(Window window);
    // Presses and releases `keysym` with the modifier keysyms held down (a
    // modifier alone is a keysym with no modifiers).
    void tap(unsigned long keysym, const std::vector<unsigned long>& modifiers = {});
    void requestClose(Window window);
    // Puts `lower` and, with Shift, `upper` on a key that has no symbols yet,
    // as a keyboard layout with that key would; false if no key is free.
    bool bindSpareKey(unsigned long lower, unsigned long upper);

    // A plain white window over the root area given, mapped above all others
    // (what a window dragged across ours does to its pixels).
    Window mapCover(int x, int y, int width, int height);
    void destroy(Window window);

    Image capture(Window window);
    // Captures until `accept` holds for the image; the last image and false
    // after `timeout`.
    bool waitForImage(Window window, const std::function<bool(const Image&)>& accept, Seconds timeout,
                      Image& last);

    Display* display() const { return display_; }

private:
    unsigned keycodeOf(unsigned long keysym);
    std::optional<Window> findViewable(const std::string& title);
    std::string titleOf(Window window);

    Display* display_;
    std::vector<std::pair<unsigned long, unsigned>> boundKeys_;  // keysym, keycode
};

}  // namespace window_test
