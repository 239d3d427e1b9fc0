// The program in the page. It ends through exit(), which the page sees: a
// return from main after the program has been suspended waiting for a key
// would not be reported to it.
#include <cstdlib>

#include "browser_backend.h"
#include "window.h"

namespace platform {

int runOnWindow(int (*program)()) {
    static BrowserBackend page;
    installBackend(&page);
    std::exit(program());
}

}  // namespace platform
