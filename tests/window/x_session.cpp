#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace window_test {

namespace {

// Windows vanish while the tests look at them; a failed request is an answer
// (the window is gone), not a reason to end the driver.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

int shiftOf(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    const unsigned long value = (pixel & mask) >> shiftOf(mask);
    const unsigned long maximum = mask >> shiftOf(mask);
    return static_cast<std::uint8_t>(maximum == 255 ? value : value * 255 / maximum);
}

}  // namespace

XSession::XSession() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) throw std::runtime_error("cannot open the X display");
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTest extension");
    XSetErrorHandler(ignoreXError);
}

XSession::~XSession() { XCloseDisplay(display_); }

std::string XSession::titleOf(Window window) {
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display_, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr && type == utf8) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    if (!title.empty()) return title;
    char* name = nullptr;
    if (XFetchName(display_, window, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

std::optional<Window> XSession::findViewable(const std::string& title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && !found; ++i) {
            const auto g = geometry(children[i]);
            if (g && g->viewable && titleOf(children[i]) == title) found = children[i];
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

bool XSession::hasWindow(const std::string& title) { return findViewable(title).has_value(); }

std::optional<Window> XSession::waitForWindow(const std::string& title, Seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto found = findViewable(title);
        if (found || std::chrono::steady_clock::now() > deadline) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool XSession::exists(Window window) {
    XWindowAttributes attributes;
    const bool known = XGetWindowAttributes(display_, window, &attributes) != 0;
    XSync(display_, False);
    return known;
}

std::optional<Geometry> XSession::geometry(Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return std::nullopt;
    Geometry g;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &g.x, &g.y, &child);
    g.width = attributes.width;
    g.height = attributes.height;
    g.viewable = attributes.map_state == IsViewable;
    return g;
}

std::optional<SizeLimits> XSession::sizeLimits(Window window) {
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display_, window, &hints, &supplied) == 0) return std::nullopt;
    if ((hints.flags & PMinSize) == 0 || (hints.flags & PMaxSize) == 0) return std::nullopt;
    return SizeLimits{hints.min_width, hints.min_height, hints.max_width, hints.max_height};
}

void XSession::focus(Window window) {
    XRaiseWindow(display_, window);
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
}

unsigned XSession::keycodeOf(unsigned long keysym) {
    for (const auto& [bound, keycode] : boundKeys_)
        if (bound == keysym) return keycode;
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) throw std::runtime_error("no key for keysym " + std::to_string(keysym) + " in this keymap");
    return code;
}

void XSession::tap(unsigned long keysym, const std::vector<unsigned long>& modifiers) {
    for (const auto m : modifiers) XTestFakeKeyEvent(display_, keycodeOf(m), True, CurrentTime);
    XTestFakeKeyEvent(display_, keycodeOf(keysym), True, CurrentTime);
    XTestFakeKeyEvent(display_, keycodeOf(keysym), False, CurrentTime);
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
        XTestFakeKeyEvent(display_, keycodeOf(*m), False, CurrentTime);
    XSync(display_, False);
}

void XSession::requestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

bool XSession::bindSpareKey(unsigned long lower, unsigned long upper) {
    int first = 0, last = 0;
    XDisplayKeycodes(display_, &first, &last);
    int perKey = 0;
    KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &perKey);
    if (map == nullptr) return false;
    int spare = 0;
    for (int code = last; code >= first && spare == 0; --code) {
        const KeySym* syms = map + (code - first) * perKey;
        if (std::all_of(syms, syms + perKey, [](KeySym s) { return s == NoSymbol; })) spare = code;
    }
    XFree(map);
    if (spare == 0) return false;
    KeySym syms[2] = {lower, upper};
    XChangeKeyboardMapping(display_, spare, 2, syms, 1);
    XSync(display_, False);
    boundKeys_.emplace_back(lower, static_cast<unsigned>(spare));
    return true;
}

Window XSession::mapCover(int x, int y, int width, int height) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(display_, DefaultScreen(display_));
    const Window cover = XCreateWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                                       static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display_, cover);
    XSync(display_, False);
    return cover;
}

void XSession::destroy(Window window) {
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

Image XSession::capture(Window window) {
    Image image;
    const auto g = geometry(window);
    if (!g) return image;
    XImage* shot = XGetImage(display_, window, 0, 0, static_cast<unsigned>(g->width),
                             static_cast<unsigned>(g->height), AllPlanes, ZPixmap);
    if (shot == nullptr) return image;
    image.width = g->width;
    image.height = g->height;
    image.pixels.reserve(static_cast<std::size_t>(g->width * g->height));
    for (int y = 0; y < g->height; ++y) {
        for (int x = 0; x < g->width; ++x) {
            const unsigned long p = XGetPixel(shot, x, y);
            image.pixels.push_back({channel(p, shot->red_mask), channel(p, shot->green_mask),
                                    channel(p, shot->blue_mask)});
        }
    }
    XDestroyImage(shot);
    return image;
}

bool XSession::waitForImage(Window window, const std::function<bool(const Image&)>& accept, Seconds timeout,
                            Image& last) {
    return window_test::waitForImage([&] { return capture(window); }, accept, timeout, last);
}

}  // namespace window_test
