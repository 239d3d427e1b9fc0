// A client of the sway compositor the Wayland window tests run under (the
// one of SWAYSOCK and WAYLAND_DISPLAY): finds a program's window in sway's
// tree, types keys through a wtype keyboard, captures the screen with grim
// and asks a window to close with sway's kill command, which sends the
// window a close request.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "image.h"

namespace window_test {

struct WaylandView {
    int x = 0, y = 0, width = 0, height = 0;  // client area on the output
    std::string title;
};

class WaylandSession {
public:
    WaylandSession();

    // The visible window of process `pid`, once it shows; nothing after
    // `timeout` or once the process has ended.
    std::optional<WaylandView> waitForView(pid_t pid, Seconds timeout);
    std::optional<WaylandView> view(pid_t pid);

    // Presses and releases the key of XKB keysym name `key` ("Right", "a")
    // with the modifiers held ("ctrl", "shift", "alt").
    void tap(const std::string& key, const std::vector<std::string>& modifiers = {});
    void requestClose(pid_t pid);
    // Ends sway itself.
    void endCompositor();
    Image capture(const WaylandView& view);
};

}  // namespace window_test
