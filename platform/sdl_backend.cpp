// The real window on SDL2. The canvas is shown through the window's surface
// (no renderer of our own) when the program starts to wait for a key and
// again whenever the window is exposed during the wait; a window without a
// surface ends the program with a message. All SDL work runs on
// the program's thread; waiting blocks in SDL_WaitEvent.
//
// Keys become the PC codes the program expects: typed characters come from
// SDL's text events only (converted from UTF-8 to Windows-1252), every other
// key from key-down events only, so no press is counted twice. Enter, Esc,
// Backspace and Tab give no text event and are typed from key-down. Keys
// without a character give 0 and their PC code, with Ctrl or Alt (and Shift
// on function keys) the PC code of that combination; Shift with an arrow or
// another navigation key gives the plain code. Ctrl with a letter gives the
// control character 1..26, as on a PC; Alt with a letter types the letter.
// The close button queues 0, 107, like Alt+F4, and leaves the window open;
// so does a read with no window open, as there is nothing to wait for.
#include "sdl_backend.h"

#include <SDL.h>
#include <dlfcn.h>
#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#define TORVELIN_X11_ERRORS 1
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>

#include "palette.h"

namespace platform {

namespace {

constexpr std::uint8_t CLOSE_CODE = 107;  // Alt+F4

// Unicode code points of the Windows-1252 bytes 0x80..0x9F (0: no character);
// the bytes 0xA0..0xFF are the code points of the same value.
constexpr std::array<char32_t, 32> CP1252_HIGH_CONTROLS = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

std::optional<std::uint8_t> toWindows1252(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<std::uint8_t>(code);
    const auto* found = std::find(CP1252_HIGH_CONTROLS.begin(), CP1252_HIGH_CONTROLS.end(), code);
    if (code == 0 || found == CP1252_HIGH_CONTROLS.end()) return std::nullopt;
    return static_cast<std::uint8_t>(0x80 + (found - CP1252_HIGH_CONTROLS.begin()));
}

char32_t fromWindows1252(std::uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) return CP1252_HIGH_CONTROLS[byte - 0x80];
    return byte;
}

// The code points of a UTF-8 text. A byte that does not start a valid
// sequence stands for itself (Latin-1), so a stray byte is not lost.
std::u32string decodeUtf8(const char* text) {
    std::u32string codes;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length;) {
        const unsigned lead = bytes[i];
        int extra = -1;  // continuation bytes; -1: not a lead byte
        char32_t code = lead;
        if (lead < 0x80) {
            extra = 0;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3;
            code = lead & 0x07;
        }
        bool valid = extra >= 0 && i + extra < length;
        for (int k = 1; valid && k <= extra; ++k) {
            valid = (bytes[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        if (!valid) {
            codes.push_back(lead);
            ++i;
        } else {
            codes.push_back(code);
            i += 1 + extra;
        }
    }
    return codes;
}

std::string encodeUtf8(std::string_view windows1252) {
    std::string text;
    for (const char c : windows1252) {
        const char32_t code = fromWindows1252(static_cast<std::uint8_t>(c));
        if (code == 0) continue;
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

// PC scan codes of a key without a character: plain, with Shift, Ctrl, Alt
// (0: that combination gives the plain code).
struct ExtendedKey {
    SDL_Keycode key;
    std::uint8_t plain, shift, ctrl, alt;
};

constexpr std::array<ExtendedKey, 22> EXTENDED_KEYS = {{
    {SDLK_UP, 72, 0, 141, 152},      {SDLK_DOWN, 80, 0, 145, 160},
    {SDLK_LEFT, 75, 0, 115, 155},    {SDLK_RIGHT, 77, 0, 116, 157},
    {SDLK_HOME, 71, 0, 119, 151},    {SDLK_END, 79, 0, 117, 159},
    {SDLK_PAGEUP, 73, 0, 132, 153},  {SDLK_PAGEDOWN, 81, 0, 118, 161},
    {SDLK_INSERT, 82, 0, 146, 162},  {SDLK_DELETE, 83, 0, 147, 163},
    {SDLK_F1, 59, 84, 94, 104},      {SDLK_F2, 60, 85, 95, 105},
    {SDLK_F3, 61, 86, 96, 106},      {SDLK_F4, 62, 87, 97, 107},
    {SDLK_F5, 63, 88, 98, 108},      {SDLK_F6, 64, 89, 99, 109},
    {SDLK_F7, 65, 90, 100, 110},     {SDLK_F8, 66, 91, 101, 111},
    {SDLK_F9, 67, 92, 102, 112},     {SDLK_F10, 68, 93, 103, 113},
    {SDLK_F11, 133, 135, 137, 139},  {SDLK_F12, 134, 136, 138, 140},
}};

// With NumLock off the keypad digits are the navigation keys.
SDL_Keycode keypadNavigation(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_8: return SDLK_UP;
        case SDLK_KP_2: return SDLK_DOWN;
        case SDLK_KP_4: return SDLK_LEFT;
        case SDLK_KP_6: return SDLK_RIGHT;
        case SDLK_KP_7: return SDLK_HOME;
        case SDLK_KP_1: return SDLK_END;
        case SDLK_KP_9: return SDLK_PAGEUP;
        case SDLK_KP_3: return SDLK_PAGEDOWN;
        case SDLK_KP_0: return SDLK_INSERT;
        case SDLK_KP_PERIOD: return SDLK_DELETE;
        default: return key;
    }
}

#ifdef TORVELIN_X11_ERRORS
// SDL 2 on X11 wakes its own event wait by sending the window a client
// message over a second display connection. The server may carry out the
// window's destruction, asked for on the main connection, before such a
// message and then answers it with BadWindow, which Xlib's default handler
// turns into exit(1) just as the program closes its window. That error means
// nothing here and is ignored; every other error goes to the handler before.
using XErrorHandlerFunction = int (*)(Display*, XErrorEvent*);
XErrorHandlerFunction previousXErrorHandler = nullptr;

int ignoreLateWakeUp(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previousXErrorHandler != nullptr ? previousXErrorHandler(display, error) : 0;
}

// libX11 is already loaded by SDL; the handler is set through it, so that the
// program itself needs no link to it.
void tolerateLateWakeUps() {
    static bool installed = false;
    if (installed) return;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr) return;
    using SetHandler = XErrorHandlerFunction (*)(XErrorHandlerFunction);
    if (const auto setHandler = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler")); setHandler != nullptr) {
        previousXErrorHandler = setHandler(ignoreLateWakeUp);
        installed = true;
    }
    dlclose(x11);  // only drops the reference taken above; SDL keeps the library
}
#endif

// Starts SDL's video. Where no display can be reached SDL falls back to
// drivers that show nothing and deliver no keys (a program on them would
// wait for ever), so those count as failure.
//
// The window surface on X11 is the window's own pixel buffer, the fastest
// way to show a picture there. Other drivers (Wayland) may offer no such
// buffer; SDL then backs the surface with a texture drawn through GL (Mesa's
// software GL where there is no GPU). The choice is read at the first
// surface request; SDL_FRAMEBUFFER_ACCELERATION in the environment overrides
// it.
bool startVideo(std::string& error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
#ifdef TORVELIN_X11_ERRORS
    // Before SDL's own handler, which passes errors on to the one it found
    // and puts that one back when the video ends.
    tolerateLateWakeUps();
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display found (SDL offers only its \"" + driver + "\" video driver)";
        return false;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, driver == "x11" ? "0" : "1");
    return true;
}

std::string missingSurface() {
    std::string reason = std::string("SDL's \"") + SDL_GetCurrentVideoDriver() +
                         "\" video driver gives the window no surface to draw on";
    if (const std::string detail = SDL_GetError(); !detail.empty()) reason += " (" + detail + ")";
    return reason;
}

}  // namespace

struct SdlBackend::State {
    SDL_Window* window = nullptr;
    std::deque<std::uint8_t> keys;
    // Only for window surfaces that are not 32 bits per pixel: the picture in
    // 32 bits, blitted (and converted) onto the window's surface.
    SDL_Surface* staging = nullptr;

    void push(std::uint8_t key) { keys.push_back(key); }
    void pushExtended(std::uint8_t code) {
        keys.push_back(0);
        keys.push_back(code);
    }

    void handle(const SDL_Event& event, const Canvas* waitingPicture);
    void translateKey(const SDL_Keysym& keysym);
    void translateText(const char* text);
    void show(const Canvas& picture);
};

void SdlBackend::State::handle(const SDL_Event& event, const Canvas* waitingPicture) {
    switch (event.type) {
        case SDL_KEYDOWN: translateKey(event.key.keysym); break;
        case SDL_TEXTINPUT: translateText(event.text.text); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                pushExtended(CLOSE_CODE);
            } else if (waitingPicture != nullptr && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                     event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
                show(*waitingPicture);
            }
            break;
        default: break;  // SDL_QUIT included: only the close event or a signal ends anything
    }
}

void SdlBackend::State::translateKey(const SDL_Keysym& keysym) {
    const Uint16 mod = keysym.mod;
    SDL_Keycode key = keysym.sym;
    if ((mod & KMOD_NUM) == 0) key = keypadNavigation(key);

    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: push(13); return;
        case SDLK_ESCAPE: push(27); return;
        case SDLK_BACKSPACE: push(8); return;
        case SDLK_TAB: push(9); return;
        default: break;
    }
    if (key >= SDLK_a && key <= SDLK_z && (mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) == 0) {
        push(static_cast<std::uint8_t>(key - SDLK_a + 1));
        return;
    }
    for (const ExtendedKey& extended : EXTENDED_KEYS) {
        if (extended.key != key) continue;
        std::uint8_t code = extended.plain;
        if ((mod & KMOD_ALT) != 0 && extended.alt != 0) code = extended.alt;
        else if ((mod & KMOD_CTRL) != 0 && extended.ctrl != 0) code = extended.ctrl;
        else if ((mod & KMOD_SHIFT) != 0 && extended.shift != 0) code = extended.shift;
        pushExtended(code);
        return;
    }
}

void SdlBackend::State::translateText(const char* text) {
    for (const char32_t code : decodeUtf8(text)) {
        const auto byte = toWindows1252(code);
        // Control characters come from key-down; a text event never repeats them.
        if (byte && *byte >= 0x20 && *byte != 0x7F) push(*byte);
    }
}

void SdlBackend::State::show(const Canvas& picture) {
    SDL_ClearError();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        // Waiting on would leave the user before an empty window.
        std::fprintf(stderr, "torvelin: cannot show the picture: %s\n", missingSurface().c_str());
        std::exit(1);
    }

    const bool direct = surface->format->BytesPerPixel == 4;
    if (!direct && staging == nullptr) {
        staging = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_XRGB8888);
        if (staging == nullptr) return;
    }
    SDL_Surface* target = direct ? surface : staging;
    // A high-DPI surface a whole multiple larger gets whole-number scaling.
    const int factor = direct ? std::max(1, std::min(surface->w / WIDTH, surface->h / HEIGHT)) : 1;

    std::array<Uint32, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = SDL_MapRGB(target->format, PALETTE[i].r, PALETTE[i].g, PALETTE[i].b);

    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    const int rows = std::min(HEIGHT, target->h / factor);
    const int columns = std::min(WIDTH, target->w / factor);
    auto* base = static_cast<std::uint8_t*>(target->pixels);
    for (int y = 0; y < rows; ++y) {
        auto* row = reinterpret_cast<Uint32*>(base + static_cast<std::size_t>(y * factor) * target->pitch);
        const std::uint8_t* source = &picture.pixels[static_cast<std::size_t>(y) * WIDTH];
        for (int x = 0; x < columns; ++x) std::fill_n(row + x * factor, factor, colours[source[x]]);
        for (int copy = 1; copy < factor; ++copy)
            std::memcpy(base + static_cast<std::size_t>(y * factor + copy) * target->pitch, row,
                        static_cast<std::size_t>(columns * factor) * sizeof(Uint32));
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

    if (!direct) {
        SDL_Rect whole{0, 0, WIDTH, HEIGHT};
        SDL_BlitSurface(staging, nullptr, surface, &whole);
    }
    SDL_UpdateWindowSurface(window);
}

SdlBackend::SdlBackend() : state_(std::make_unique<State>()) {}

SdlBackend::~SdlBackend() {
    close();
    SDL_Quit();
}

bool SdlBackend::open(const char* title, std::string& error) {
    if (state_->window != nullptr) return true;
    if (!startVideo(error)) return false;
    state_->window = SDL_CreateWindow(encodeUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      WIDTH, HEIGHT, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (state_->window == nullptr) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Asked for now, so that a window that can show nothing is never opened.
    SDL_ClearError();
    if (SDL_GetWindowSurface(state_->window) == nullptr) {
        error = missingSurface();
        close();
        return false;
    }
    // Raised and given the keyboard focus, also where no window manager
    // would hand it over.
    SDL_SetHint(SDL_HINT_FORCE_RAISEWINDOW, "1");
    SDL_RaiseWindow(state_->window);
    SDL_StartTextInput();
    return true;
}

void SdlBackend::close() {
    if (state_->window == nullptr) return;
    SDL_FreeSurface(state_->staging);
    state_->staging = nullptr;
    SDL_DestroyWindow(state_->window);
    state_->window = nullptr;
    state_->keys.clear();
    // Leaving the video subsystem closes the display connection, which
    // flushes the window's destruction: it is gone when this returns.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::isOpen() const { return state_->window != nullptr; }

bool SdlBackend::keyPressed() {
    if (state_->window != nullptr) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) state_->handle(event, nullptr);
    }
    return !state_->keys.empty();
}

std::uint8_t SdlBackend::readKey(const Canvas& picture) {
    if (state_->keys.empty()) {
        if (state_->window == nullptr) {
            // Nothing to wait on: answer as if the (absent) window were closed.
            state_->pushExtended(CLOSE_CODE);
        } else {
            state_->show(picture);
            SDL_Event event;
            while (state_->keys.empty() && SDL_WaitEvent(&event)) state_->handle(event, &picture);
            if (state_->keys.empty()) state_->pushExtended(CLOSE_CODE);  // the event queue failed
        }
    }
    const std::uint8_t key = state_->keys.front();
    state_->keys.pop_front();
    return key;
}

void SdlBackend::showErrorBox(const std::string& report) {
    const bool ownVideo = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    std::string error;
    if (ownVideo && !startVideo(error)) return;  // no display: stderr has the report
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", report.c_str(), nullptr);
    if (ownVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace platform
