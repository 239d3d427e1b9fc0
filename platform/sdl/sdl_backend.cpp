// Backend: SDL2, the desktop window on Linux (X11, also through XWayland,
// and Wayland).
// Differs: the picture goes onto the window's own surface, through the sharp
// scaler at whatever size the surface has (full screen, or a size a
// compositor set); the error box is shown by a process of its own
// (error_box_process.h), started once the first picture is up; on X11 an X error handler drops a late BadWindow at the close.
// Tested: under Xvfb (keys through XTest, leaks checked; full screen at
// 1920 x 1080, 1366 x 768, 1280 x 1024) and a headless sway (keys through
// wtype). Untested: Wayland is not leak-checked (SDL's driver
// leaks per keymap); the box on Wayland (zenity); a real desktop, a GPU, a
// high-DPI surface (its scaling is tested on buffers only).
//
// The real window on SDL2. The canvas is shown through the window's surface
// (no renderer of our own) when the program starts to wait for a key; an
// exposure during the wait sends the surface, which still holds that
// picture, again, and a new size draws it afresh. A window without a surface,
// or a picture that cannot be shown on it, ends the program with a message
// and exit code 1. All SDL work runs on the program's thread; waiting blocks
// in SDL_WaitEvent.
//
// A new window is raised and given the keyboard focus once its first picture
// is up, and its first events (its mapping and focus) cost SDL several round
// trips to the display: so the first look for typed keys shows the picture
// drawn so far before it handles them.
//
// Keys become the PC codes the program expects (pc_keys.h): typed characters
// come from SDL's text events only (converted from UTF-8 to Windows-1252),
// every other key from key-down events only, so no press is counted twice.
// Enter, Esc, Backspace and Tab give no text event and are typed from
// key-down; Alt with a letter types the letter through the text event.
// The close button queues 0, 107, like Alt+F4, and leaves the window open;
// so does a read with no window open, as there is nothing to wait for.
// The program ends with its display: Xlib ends it when the X connection
// breaks, and a broken Wayland connection ends it the same way, with a line
// naming the display and exit code 1 (the error box's process goes with it).
#include "sdl_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#define TORVELIN_X11_ERRORS 1
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

#include "call_stack.h"
#include "error_box_process.h"
#include "key_queue.h"
#include "palette.h"
#include "pc_keys.h"
#include "present.h"
#include "sharp_scale.h"
#include "windows1252.h"

namespace platform {

namespace {

// SDL's name of a key, in the backends' common names.
Key keyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::LetterA) + (key - SDLK_a));
    switch (key) {
        case SDLK_RETURN: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F3: return Key::F3;
        case SDLK_F4: return Key::F4;
        case SDLK_F5: return Key::F5;
        case SDLK_F6: return Key::F6;
        case SDLK_F7: return Key::F7;
        case SDLK_F8: return Key::F8;
        case SDLK_F9: return Key::F9;
        case SDLK_F10: return Key::F10;
        case SDLK_F11: return Key::F11;
        case SDLK_F12: return Key::F12;
        case SDLK_KP_0: return Key::Keypad0;
        case SDLK_KP_1: return Key::Keypad1;
        case SDLK_KP_2: return Key::Keypad2;
        case SDLK_KP_3: return Key::Keypad3;
        case SDLK_KP_4: return Key::Keypad4;
        case SDLK_KP_5: return Key::Keypad5;
        case SDLK_KP_6: return Key::Keypad6;
        case SDLK_KP_7: return Key::Keypad7;
        case SDLK_KP_8: return Key::Keypad8;
        case SDLK_KP_9: return Key::Keypad9;
        case SDLK_KP_PERIOD: return Key::KeypadPeriod;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        default: return Key::Other;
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

// The handler is set through libX11 itself, so that the program needs no
// link to it: loaded here where SDL has not loaded it yet, which makes it
// the library SDL then finds (one copy per process, whether SDL links it or
// opens it later), and kept loaded, as the handler lives in it. False with
// the reason when it cannot be set.
bool tolerateLateWakeUps(std::string& reason) {
    static bool installed = false;
    if (installed) return true;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
    if (x11 == nullptr) {
        const char* why = dlerror();
        reason = why != nullptr ? why : "libX11.so.6 cannot be loaded";
        return false;
    }
    using SetHandler = XErrorHandlerFunction (*)(XErrorHandlerFunction);
    const auto setHandler = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler"));
    if (setHandler == nullptr) {
        reason = "libX11.so.6 has no XSetErrorHandler";
        return false;
    }
    previousXErrorHandler = setHandler(ignoreLateWakeUp);
    installed = true;
    return true;
}
#else
bool tolerateLateWakeUps(std::string& reason) {
    reason = "built without the X11 headers";
    return false;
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
    // Before SDL's own handler, which passes errors on to the one it found
    // and puts that one back when the video ends.
    std::string x11Problem;
    const bool lateWakeUpsTolerated = tolerateLateWakeUps(x11Problem);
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
    if (driver == "x11" && !lateWakeUpsTolerated) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "cannot set the X error handler that keeps closing the window from ending the program (" +
                x11Problem + ")";
        return false;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, driver == "x11" ? "0" : "1");
    return true;
}

// The message box, where it is shown: in the error box's process, or in the
// program where that process could not be started.
void showBox(const std::string& report) {
    const bool ownVideo = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    std::string error;
    if (ownVideo && !startVideo(error)) return;  // no display: stderr has the report
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", report.c_str(), nullptr);
    if (ownVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Whether the window's Wayland connection has failed. SDL reports that (the
// compositor ended) only as a quit event, which is also all the program
// would hear of it: with its signal handlers and the quit on the last
// window's close turned off, the quit event means nothing else. The answer
// comes from the Wayland library SDL has loaded.
bool waylandConnectionBroken(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND)
        return false;
    void* client = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (client == nullptr) return true;  // not loaded by name: only the quit event is left to go by
    using GetError = int (*)(wl_display*);
    const auto getError = reinterpret_cast<GetError>(dlsym(client, "wl_display_get_error"));
    const bool broken = getError == nullptr || getError(info.info.wl.display) != 0;
    dlclose(client);
    return broken;
}

// The program ends with its display, as Xlib ends it when the X connection
// breaks: with a line naming the display and exit code 1.
[[noreturn]] void lostWaylandDisplay() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr, "torvelin: Wayland connection to %s broken (the compositor ended)\n",
                 name != nullptr && *name != '\0' ? name : "wayland-0");
    std::exit(1);
}

std::string missingSurface() {
    std::string reason = std::string("SDL's \"") + SDL_GetCurrentVideoDriver() +
                         "\" video driver gives the window no surface to draw on";
    if (const std::string detail = SDL_GetError(); !detail.empty()) reason += " (" + detail + ")";
    return reason;
}

// A picture that cannot be shown ends the program: waiting on would leave
// the user before an empty or stale window.
[[noreturn]] void cannotShow(const std::string& reason) {
    std::fprintf(stderr, "torvelin: cannot show the picture: %s\n", reason.c_str());
    std::exit(1);
}

[[noreturn]] void failed(const char* step) { cannotShow(std::string(step) + " failed (" + SDL_GetError() + ")"); }

}  // namespace

struct SdlBackend::State {
    explicit State(bool fullscreenAsked) : fullscreen(fullscreenAsked) {}

    const bool fullscreen;
    ErrorBoxProcess errorBox{showBox};
    SDL_Window* window = nullptr;
    KeyQueue keys;
    // Only for window surfaces that are not 32 bits per pixel: the picture in
    // 32 bits at the surface's size, blitted (and converted) onto it.
    SDL_Surface* staging = nullptr;
    // Whether the window has shown a picture since it was opened.
    bool shown = false;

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
                keys.pushExtended(CLOSE_CODE);
            } else if (waitingPicture != nullptr && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                // The surface still holds the picture shown when the wait
                // began, unless a new size made SDL drop it.
                if (SDL_UpdateWindowSurface(window) != 0) show(*waitingPicture);
            } else if (waitingPicture != nullptr && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                show(*waitingPicture);
            }
            break;
        case SDL_QUIT:
            if (waylandConnectionBroken(window)) lostWaylandDisplay();
            break;
        default: break;
    }
}

void SdlBackend::State::translateKey(const SDL_Keysym& keysym) {
    const Uint16 mod = keysym.mod;
    const Modifiers modifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0,
                              (mod & KMOD_NUM) != 0};
    keys.push(pcKeyCodes(keyOf(keysym.sym), modifiers));
}

void SdlBackend::State::translateText(const char* text) {
    for (const char32_t code : decodeUtf8(text))
        if (const auto byte = typedCharacter(code)) keys.push(*byte);
}

void SdlBackend::State::show(const Canvas& picture) {
    SDL_ClearError();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) cannotShow(missingSurface());

    const bool direct = surface->format->BytesPerPixel == 4;
    if (!direct && staging != nullptr && (staging->w != surface->w || staging->h != surface->h)) {
        SDL_FreeSurface(staging);
        staging = nullptr;
    }
    if (!direct && staging == nullptr) {
        staging = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
        if (staging == nullptr) failed("making the 32-bit picture");
    }
    SDL_Surface* target = direct ? surface : staging;

    PaletteColours colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = SDL_MapRGB(target->format, PALETTE[i].r, PALETTE[i].g, PALETTE[i].b);

    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) failed("locking the surface");
    // The window's 640 x 480, a high-DPI surface a whole multiple larger,
    // the full screen, or whatever size a compositor gave the window.
    presentSharp(picture.pixels, colours, {target->pixels, target->w, target->h, target->pitch});
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

    if (!direct) {
        if (SDL_BlitSurface(staging, nullptr, surface, nullptr) != 0)
            failed("copying the picture onto the window's surface");
    }
    if (SDL_UpdateWindowSurface(window) != 0) failed("sending the surface to the window");
    if (!shown) {
        // Raised and given the keyboard focus, also where no window manager
        // would hand it over.
        SDL_SetHint(SDL_HINT_FORCE_RAISEWINDOW, "1");
        SDL_RaiseWindow(window);
        SDL_StartTextInput();
        shown = true;
        prepareCallerOffsets();
        errorBox.start();
    }
}

SdlBackend::SdlBackend(bool fullscreen) : state_(std::make_unique<State>(fullscreen)) {}

SdlBackend::~SdlBackend() {
    close();
    SDL_Quit();
}

bool SdlBackend::open(const char* title, std::string& error) {
    if (state_->window != nullptr) return true;
    if (!startVideo(error)) return false;
    // Full screen is the desktop's own mode, no mode switch. The window is
    // made at the display's size, borderless, as there may be no window
    // manager to size it (a bare X server); then it is asked to be full
    // screen, so that a desktop puts it above its panels.
    int left = SDL_WINDOWPOS_CENTERED, top = SDL_WINDOWPOS_CENTERED, width = WIDTH, height = HEIGHT;
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (SDL_Rect display{}; state_->fullscreen && SDL_GetDisplayBounds(0, &display) == 0) {
        left = display.x;
        top = display.y;
        width = display.w;
        height = display.h;
        flags |= SDL_WINDOW_BORDERLESS;
    }
    state_->window = SDL_CreateWindow(encodeUtf8(title).c_str(), left, top, width, height, flags);
    if (state_->window == nullptr) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (state_->fullscreen) {
        SDL_SetWindowFullscreen(state_->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_ShowCursor(SDL_DISABLE);
    }
    // Asked for now, so that a window that can show nothing is never opened.
    SDL_ClearError();
    if (SDL_GetWindowSurface(state_->window) == nullptr) {
        error = missingSurface();
        close();
        return false;
    }
    return true;
}

void SdlBackend::close() {
    if (state_->window == nullptr) return;
    SDL_FreeSurface(state_->staging);
    state_->staging = nullptr;
    state_->shown = false;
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
        if (!state_->shown) state_->show(screen());
        SDL_Event event;
        while (SDL_PollEvent(&event)) state_->handle(event, nullptr);
    }
    return !state_->keys.empty();
}

std::optional<std::uint8_t> SdlBackend::readKey(const Canvas& picture, int milliseconds) {
    State& state = *state_;
    return state.keys.next(state.window != nullptr, milliseconds, [&] { state.show(picture); }, [&](int limit) {
        SDL_Event event;
        if (limit < 0) {
            if (SDL_WaitEvent(&event) == 0) return EventWait::Failed;
        } else if (SDL_WaitEventTimeout(&event, limit) == 0) {
            return EventWait::TimedOut;
        }
        state.handle(event, &picture);
        return EventWait::Handled;
    });
}

void SdlBackend::showErrorBox(const std::string& report) { state_->errorBox.show(report); }

bool SdlBackend::startedAsErrorBox() { return ErrorBoxProcess::startedAsBox(); }

void SdlBackend::serveErrorBox() { ErrorBoxProcess::serve(showBox); }

}  // namespace platform
