// The browser backend. Everything that touches the page goes through the
// hooks object the page hands to the module (Module.page, web/page.js):
// opened/closed, the key queue, present and the error box. The key queue
// lives in the page, which fills it from its key handler while the program
// waits and drops keys pressed while a screen was being drawn, as the
// desktop program does.
#include "browser_backend.h"

#include <emscripten.h>

#include <array>

#include "palette.h"

namespace platform {

namespace {

EM_JS(void, pageOpened, (const char* title), { Module.page.opened(UTF8ToString(title)); });
EM_JS(void, pageClosed, (), { Module.page.closed(); });
EM_JS(int, pageKeysWaiting, (), { return Module.page.keysWaiting(); });
EM_JS(int, pageTakeKey, (), { return Module.page.takeKey(); });
EM_JS(void, pagePresent, (const std::uint8_t* rgba, int width, int height),
      { Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
EM_ASYNC_JS(int, pageWaitForKey, (), { return await Module.page.waitForKey(); });
EM_ASYNC_JS(void, pageErrorBox, (const char* report), { await Module.page.errorBox(UTF8ToString(report)); });

// The picture as the page's canvas takes it: 8-bit red, green, blue, alpha.
std::array<std::uint8_t, WIDTH * HEIGHT * 4> rgbaPicture;

void present(const Canvas& picture) {
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const Rgb colour = PALETTE[picture.pixels[i] & 15];
        rgbaPicture[4 * i] = colour.r;
        rgbaPicture[4 * i + 1] = colour.g;
        rgbaPicture[4 * i + 2] = colour.b;
        rgbaPicture[4 * i + 3] = 255;
    }
    pagePresent(rgbaPicture.data(), WIDTH, HEIGHT);
}

}  // namespace

bool BrowserBackend::open(const char* title, std::string&) {
    open_ = true;
    pageOpened(title);
    return true;
}

void BrowserBackend::close() {
    if (!open_) return;
    open_ = false;
    pageClosed();
}

bool BrowserBackend::keyPressed() { return pageKeysWaiting() > 0; }

std::uint8_t BrowserBackend::readKey(const Canvas& picture) {
    if (pageKeysWaiting() > 0) return static_cast<std::uint8_t>(pageTakeKey());
    present(picture);
    return static_cast<std::uint8_t>(pageWaitForKey());
}

void BrowserBackend::showErrorBox(const std::string& report) { pageErrorBox(report.c_str()); }

}  // namespace platform
