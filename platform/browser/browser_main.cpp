// The program in the page, with the arguments the page passes to main
// (callMain). It ends through exit(), which the page sees: a return from
// main after the program has been suspended waiting for a key would not be
// reported to it.
#include <cstdlib>

#include "browser_backend.h"
#include "kiosk_mode.h"
#include "options.h"
#include "window.h"

namespace platform {

int runOnWindow(int (*program)(), int argc, char** argv) {
    const Start start = readCommandLine(argc, argv);
    if (!start.run) std::exit(start.exitCode);
    if (start.options.kiosk) setKioskMode(start.options.idleSeconds);
    static BrowserBackend page;
    installBackend(&page);
    std::exit(program());
}

}  // namespace platform
