// The exhibit's kiosk mode as the program sees it (--kiosk): the program
// begins again for the next visitor after Stop, and when a visitor has left.
#pragma once

namespace platform {

// Thrown by bgi::ReadKey in kiosk mode when the idle time passed without a
// key: the visitor has gone.
struct VisitorLeft {};

// Whether the program runs as an exhibit's kiosk.
bool kioskMode();

}  // namespace platform
