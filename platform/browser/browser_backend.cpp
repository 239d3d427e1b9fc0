// Backend: the page, WebAssembly (emscripten) in a browser, waiting for keys
// through Asyncify.
// Differs: the key queue, the picture's canvas and the error box live in the
// page (web/src/page.js); the run-time error's places are byte offsets into the
// .wasm file, not into an executable (call_stack_wasm.cpp).
// Tested: in headless Chromium only (tests/web). Untested: other browsers,
// phones and their on-screen keyboards.
//
// The browser backend. Everything that touches the page goes through the
// hooks object the page hands to the module (Module['page'], web/src/page.js;
// named in brackets, which the closure compiler leaves as they are):
// opened and closed, the key queue, present, the error box, and the texts
// and the highlight for screen readers. The key queue
// lives in the page, which fills it from its key handler while the program
// waits and drops keys pressed while a screen was being drawn, as the
// desktop program does.
#include "browser_backend.h"

#include <emscripten.h>

#include <cstdint>

#include "browser_keys.h"
#include "palette.h"
#include "present.h"
#include "windows1252.h"

namespace platform {

namespace {

EM_JS(void, pageOpened, (const char* title), { Module['page']['opened'](UTF8ToString(title)); });
EM_JS(void, pageClosed, (), { Module['page']['closed'](); });
EM_JS(int, pageKeysWaiting, (), { return Module['page']['keysWaiting'](); });
EM_JS(int, pageTakeKey, (), { return Module['page']['takeKey'](); });
EM_JS(void, pagePresent, (const void* rgba, int width, int height),
      { Module['page']['present'](HEAPU8.subarray(rgba, rgba + width * height * 4)); });
EM_ASYNC_JS(int, pageWaitForKey, (), { return await Module['page']['waitForKey'](); });
EM_ASYNC_JS(void, pageErrorBox, (const char* report), { await Module['page']['errorBox'](UTF8ToString(report)); });
EM_JS(void, pageText, (int x, int y, const char* text, int colour, int under),
      { Module['page']['text'](x, y, UTF8ToString(text), colour, under); });
EM_JS(void, pageCleared, (int x1, int y1, int x2, int y2), { Module['page']['cleared'](x1, y1, x2, y2); });
EM_JS(void, pageHighlighted, (const char* item, int number, int count, int language),
      { Module['page']['highlighted'](UTF8ToString(item), number, count, language); });

// The palette as the canvas's pixels: bytes red, green, blue, alpha in
// memory, which is one little-endian 32-bit value each.
PaletteColours canvasColours() {
    PaletteColours colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = PALETTE[i].r | PALETTE[i].g << 8 | PALETTE[i].b << 16 | 0xFFu << 24;
    return colours;
}

void show(const Canvas& picture) {
    static const PaletteColours colours = canvasColours();
    static std::uint32_t pixels[WIDTH * HEIGHT];
    present(picture.pixels, colours, 1, {pixels, WIDTH, HEIGHT, WIDTH * 4});
    pagePresent(pixels, WIDTH, HEIGHT);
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
    show(picture);
    return static_cast<std::uint8_t>(pageWaitForKey());
}

void BrowserBackend::showErrorBox(const std::string& report) { pageErrorBox(report.c_str()); }

void BrowserBackend::textDrawn(const DrawnText& drawn) {
    pageText(drawn.x, drawn.y, encodeUtf8(drawn.text).c_str(), drawn.colour, drawn.under);
}

void BrowserBackend::cleared(int x1, int y1, int x2, int y2) { pageCleared(x1, y1, x2, y2); }

void BrowserBackend::highlighted(const Highlight& highlight) {
    pageHighlighted(encodeUtf8(highlight.item).c_str(), highlight.number, highlight.count, highlight.language);
}

}  // namespace platform

// The codes of a key press for the page's key handler: the count in bits
// 16..17, the first byte in bits 0..7, the second in bits 8..15. Modifiers:
// 1 Shift, 2 Ctrl, 4 Alt.
extern "C" EMSCRIPTEN_KEEPALIVE int torvelin_browser_key(const char* key, int modifiers) {
    const platform::PcKeyCodes codes =
        platform::browserKeyCodes(key, {(modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0, true});
    return codes.count << 16 | codes.bytes[1] << 8 | codes.bytes[0];
}
