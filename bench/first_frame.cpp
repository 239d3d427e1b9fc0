// Times a windowed program from its start to the first frame it shows, and
// reports its peak resident memory for a whole run. Runs under an X server
// (Xvfb): starts the program, polls the window with the given title until the
// pixel at (x, y) of its client area has the expected colour, then optionally
// types a key script through XTest, one key every KEY_GAP_MS, and waits for
// the program to end.
//
//   first-frame TITLE X Y RRGGBB KEYS -- PROGRAM [ARGS...]
//
// KEYS is a comma-separated list of X keysym names ("Return,Right,Down") or
// "-" for none (the program is then killed after its first frame).
// Prints: first_frame_ms=<ms> peak_rss_kib=<KiB> exit=<code>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int KEY_GAP_MS = 40;
constexpr int TIMEOUT_MS = 20000;

Window findByTitle(Display* display, Window parent, const char* title) {
    Window root, parentOut, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name != nullptr) {
            if (std::strcmp(name, title) == 0) found = children[i];
            XFree(name);
        }
        if (found == 0) found = findByTitle(display, children[i], title);
    }
    if (children != nullptr) XFree(children);
    return found;
}

bool pixelIs(Display* display, Window window, int x, int y, unsigned long rgb) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return (pixel & 0xFFFFFF) == rgb;
}

int silentErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    int separator = 1;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0) ++separator;
    if (separator != 6 || separator + 1 >= argc) {
        std::fprintf(stderr, "usage: first-frame TITLE X Y RRGGBB KEYS -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const char* title = argv[1];
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const unsigned long rgb = std::strtoul(argv[4], nullptr, 16);
    const std::string keys = argv[5];

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first-frame: no X display\n");
        return 2;
    }
    XSetErrorHandler(silentErrors);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[separator + 1], argv + separator + 1);
        _exit(127);
    }
    auto elapsedMs = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };

    Window window = 0;
    double firstFrame = -1;
    bool endedEarly = false;
    while (elapsedMs() < TIMEOUT_MS) {
        if (window == 0) window = findByTitle(display, DefaultRootWindow(display), title);
        if (window != 0 && pixelIs(display, window, x, y, rgb)) {
            firstFrame = elapsedMs();
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            endedEarly = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (endedEarly) {
        std::fprintf(stderr, "first-frame: the program ended before its first frame\n");
        return 1;
    }
    if (firstFrame < 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::fprintf(stderr, "first-frame: no frame within the time limit\n");
        return 1;
    }

    if (keys == "-") {
        kill(child, SIGTERM);
    } else {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        std::stringstream list(keys);
        std::string name;
        while (std::getline(list, name, ',')) {
            std::this_thread::sleep_for(std::chrono::milliseconds(KEY_GAP_MS));
            const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name.c_str()));
            XTestFakeKeyEvent(display, code, True, CurrentTime);
            XTestFakeKeyEvent(display, code, False, CurrentTime);
            XFlush(display);
        }
    }

    int status = 0;
    struct rusage usage {};
    pid_t ended = 0;
    while ((ended = wait4(child, &status, WNOHANG, &usage)) == 0 && elapsedMs() < TIMEOUT_MS)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (ended != child) {
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
        std::fprintf(stderr, "first-frame: the program did not end after its keys\n");
        return 1;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("first_frame_ms=%.1f peak_rss_kib=%ld exit=%d\n", firstFrame, usage.ru_maxrss, code);
    XCloseDisplay(display);
    return 0;
}
