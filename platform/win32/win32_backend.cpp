// Backend: Win32, the desktop window of the Windows build (mingw-w64, no
// library beyond the system's).
// Differs: in the window no `present`: the picture is an 8-bit DIB with the
// palette as its colour table, which GDI scales (full screen goes through
// the sharp scaler); per-monitor DPI awareness; the error box is a
// MessageBox in the program itself, so it ends with the process.
// Tested: under wine on Xvfb only (keys, the shell, the screens, run-time
// errors), never on a real Windows PC. Untested: a high-DPI monitor and
// moving between monitors (WM_DPICHANGED); input methods.
//
// The real window on Win32. All window work runs on the program's thread:
// messages are handled only while the program waits for a key (GetMessage)
// or asks whether one is there (PeekMessage), which is all the program needs.
//
// The window is a fixed frame around a 640 x 480 client area, which is
// centred on the primary monitor's work area (the frame kept inside it):
// a title bar, a system menu and a minimise box, no sizing border. The
// process is per-monitor DPI aware: on a monitor of 2 x 96 dpi or more the
// picture is enlarged by the whole factor, nearest-neighbour, and the client
// area with it, as long as it fits.
//
// Full screen (--fullscreen) is a borderless popup window covering the
// primary monitor, in the monitor's own pixels (the process is DPI aware), the
// pointer hidden over it; the picture is scaled by the sharp scaler into a
// 32-bit DIB of the monitor's size, centred on black.
//
// The picture shown is a copy of the canvas taken when the program starts to
// wait, kept in an 8-bit DIB whose colour table is the 16-colour palette; a
// repaint at any time draws that copy again.
//
// Keys become the PC codes the program expects through the translation all
// backends share (pc_keys.h): printable characters from WM_CHAR and
// WM_SYSCHAR (Alt with a letter types the letter), every other key from
// WM_KEYDOWN and WM_SYSKEYDOWN, so no press counts twice. The system keys
// (F10, Alt, Alt+F4, Alt+Space) never reach the default handling, which
// would open the system menu; WM_CLOSE (close button, system menu) queues
// 0, 107, as Alt+F4 does, and leaves the window open.
#include "win32_backend.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "key_queue.h"
#include "palette.h"
#include "pc_keys.h"
#include "present.h"
#include "sharp_scale.h"
#include "windows1252.h"

namespace platform {

namespace {

constexpr int BASE_DPI = 96;
const wchar_t* const WINDOW_CLASS = L"TorvelinWindow";

// Styles of a window with a title bar and system menu that cannot be resized
// or maximised.
constexpr DWORD WINDOW_STYLE = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD WINDOW_EX_STYLE = 0;

std::wstring toWide(std::string_view windows1252) {
    std::wstring text;
    for (const char c : windows1252) {
        const char32_t code = fromWindows1252(static_cast<std::uint8_t>(c));
        if (code != 0) text += static_cast<wchar_t>(code);  // all of the code page lies in the BMP
    }
    return text;
}

// A function of user32 that older systems lack; nullptr there.
template <typename Function>
Function user32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

// Per-monitor DPI awareness, through the newest call the system offers; a
// system without it scales the window itself (as it does every old program).
void becomeDpiAware() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const auto perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));  // DPI_AWARENESS_CONTEXT_..._V2
    if (const auto setContext = user32Function<SetContext>("SetProcessDpiAwarenessContext");
        setContext != nullptr && setContext(perMonitorV2))
        return;
    SetProcessDPIAware();
}

// The dpi of the monitor a window lies on; before it exists, the system's.
int dpiOf(HWND window) {
    using GetDpi = UINT(WINAPI*)(HWND);
    if (const auto getDpi = user32Function<GetDpi>("GetDpiForWindow"); window != nullptr && getDpi != nullptr) {
        if (const UINT dpi = getDpi(window); dpi != 0) return static_cast<int>(dpi);
    }
    HDC screenDc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screenDc, LOGPIXELSY);
    ReleaseDC(nullptr, screenDc);
    return dpi > 0 ? dpi : BASE_DPI;
}

// The outer rectangle of a window whose client area is width x height with
// its top-left corner at (0, 0).
RECT outerFrame(int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, WINDOW_STYLE, FALSE, WINDOW_EX_STYLE);
    return frame;
}

SIZE outerSize(int width, int height) {
    const RECT frame = outerFrame(width, height);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The largest whole factor up to dpi / 96 at which the window still fits
// the work area; at least 1.
int scaleFactor(int dpi, const RECT& workArea) {
    const SIZE frame = outerSize(0, 0);  // what the frame adds to the client area
    const int fits = wholeScale(workArea.right - workArea.left - frame.cx, workArea.bottom - workArea.top - frame.cy);
    return std::max(1, std::min(dpi / BASE_DPI, fits));
}

RECT workAreaAt(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) return info.rcWork;
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// The key of a virtual-key code. With NumLock off the system already gives
// the keypad's navigation keys as such; with it on, its digits arrive as
// typed characters.
Key keyOf(WPARAM virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::LetterA) + static_cast<int>(virtualKey - 'A'));
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(virtualKey - VK_F1));
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return static_cast<Key>(static_cast<int>(Key::Keypad0) + static_cast<int>(virtualKey - VK_NUMPAD0));
    switch (virtualKey) {
        case VK_RETURN: return Key::Enter;
        case VK_ESCAPE: return Key::Escape;
        case VK_BACK: return Key::Backspace;
        case VK_TAB: return Key::Tab;
        case VK_UP: return Key::Up;
        case VK_DOWN: return Key::Down;
        case VK_LEFT: return Key::Left;
        case VK_RIGHT: return Key::Right;
        case VK_HOME: return Key::Home;
        case VK_END: return Key::End;
        case VK_PRIOR: return Key::PageUp;
        case VK_NEXT: return Key::PageDown;
        case VK_INSERT: return Key::Insert;
        case VK_DELETE: return Key::Delete;
        case VK_DECIMAL: return Key::KeypadPeriod;
        default: return Key::Other;
    }
}

bool held(int key) { return (GetKeyState(key) & 0x8000) != 0; }
bool toggledOn(int key) { return (GetKeyState(key) & 0x0001) != 0; }

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace

struct Win32Backend::State {
    explicit State(bool fullscreenAsked) : fullscreen(fullscreenAsked) {}

    const bool fullscreen;
    HWND window = nullptr;
    int factor = 1;
    KeyQueue keys;
    // The DIB: header, the 16 palette colours, and the picture last shown.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[16];
    } bitmap{};
    std::array<std::uint8_t, WIDTH * HEIGHT> shown{};
    // Full screen: the picture scaled to the client area, 32 bits a pixel.
    std::vector<std::uint32_t> scaled;

    void setUpBitmap() {
        bitmap.header.biSize = sizeof(BITMAPINFOHEADER);
        bitmap.header.biWidth = WIDTH;
        bitmap.header.biHeight = -HEIGHT;  // top-down rows, as in the canvas
        bitmap.header.biPlanes = 1;
        bitmap.header.biBitCount = 8;
        bitmap.header.biCompression = BI_RGB;
        bitmap.header.biClrUsed = 16;
        for (std::size_t i = 0; i < PALETTE.size(); ++i)
            bitmap.colours[i] = {PALETTE[i].b, PALETTE[i].g, PALETTE[i].r, 0};
    }

    void paint(HDC dc) {
        if (fullscreen) {
            paintScaled(dc);
            return;
        }
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, 0, 0, WIDTH * factor, HEIGHT * factor, 0, 0, WIDTH, HEIGHT, shown.data(),
                      reinterpret_cast<const BITMAPINFO*>(&bitmap), DIB_RGB_COLORS, SRCCOPY);
    }

    // The picture through the sharp scaler at the client area's size, as a
    // top-down 32-bit DIB (0x00RRGGBB).
    void paintScaled(HDC dc) {
        RECT client{};
        GetClientRect(window, &client);
        const int width = client.right, height = client.bottom;
        if (width <= 0 || height <= 0) return;
        scaled.resize(static_cast<std::size_t>(width) * height);
        PaletteColours colours{};
        for (std::size_t i = 0; i < colours.size(); ++i)
            colours[i] = static_cast<std::uint32_t>(PALETTE[i].r) << 16 | PALETTE[i].g << 8 | PALETTE[i].b;
        presentSharp(shown, colours, {scaled.data(), width, height, width * 4});
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                          static_cast<UINT>(height), scaled.data(), &info, DIB_RGB_COLORS);
    }

    void show(const Canvas& picture) {
        std::copy(picture.pixels.begin(), picture.pixels.end(), shown.begin());
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }

    void keyDown(WPARAM virtualKey) {
        const Modifiers modifiers{held(VK_SHIFT), held(VK_CONTROL), held(VK_MENU), toggledOn(VK_NUMLOCK)};
        keys.push(pcKeyCodes(keyOf(virtualKey), modifiers));
    }

    // A typed character (UTF-16; every Windows-1252 character is one unit).
    void typed(WPARAM character) {
        if (const auto byte = typedCharacter(static_cast<char32_t>(character))) keys.push(*byte);
    }

    // Sets the client area to the picture at the factor for `dpi`, keeping
    // the window's top-left corner where it is.
    void fitTo(int dpi) {
        RECT now{};
        GetWindowRect(window, &now);
        factor = scaleFactor(dpi, workAreaAt(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)));
        const SIZE size = outerSize(WIDTH * factor, HEIGHT * factor);
        SetWindowPos(window, nullptr, now.left, now.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_PAINT: {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(window, &ps);
                paint(dc);
                EndPaint(window, &ps);
                return 0;
            }
            case WM_ERASEBKGND: return 1;  // the picture covers the whole client area
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN: keyDown(wParam); return 0;
            case WM_KEYUP:
            case WM_SYSKEYUP: return 0;
            case WM_CHAR:
            case WM_SYSCHAR: typed(wParam); return 0;
            case WM_CLOSE: keys.pushExtended(CLOSE_CODE); return 0;
            case WM_DPICHANGED:
                if (!fullscreen) fitTo(LOWORD(wParam));
                return 0;
            case WM_SETCURSOR:
                if (fullscreen && LOWORD(lParam) == HTCLIENT) {
                    SetCursor(nullptr);
                    return TRUE;
                }
                return DefWindowProcW(window, message, wParam, lParam);
            default: return DefWindowProcW(window, message, wParam, lParam);
        }
    }
};

namespace {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* state = reinterpret_cast<Win32Backend::State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (state == nullptr || state->window != window) return DefWindowProcW(window, message, wParam, lParam);
    return state->handle(message, wParam, lParam);
}

bool registerWindowClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    windowClass.lpszClassName = WINDOW_CLASS;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

std::string lastErrorText(const char* what) {
    return std::string(what) + " failed (Windows error " + std::to_string(GetLastError()) + ")";
}

// The full screen's window: a popup over the whole primary monitor.
bool openFullscreen(Win32Backend::State& state, HINSTANCE instance, const char* title, std::string& error) {
    const HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(primary, &monitor)) {
        error = lastErrorText("GetMonitorInfo");
        return false;
    }
    const RECT& area = monitor.rcMonitor;
    state.window = CreateWindowExW(0, WINDOW_CLASS, toWide(title).c_str(), WS_POPUP, area.left, area.top,
                                     area.right - area.left, area.bottom - area.top, nullptr, nullptr, instance,
                                     &state);
    if (state.window == nullptr) {
        error = lastErrorText("CreateWindowEx");
        return false;
    }
    ShowWindow(state.window, SW_SHOWNORMAL);
    SetForegroundWindow(state.window);
    SetFocus(state.window);
    UpdateWindow(state.window);
    return true;
}

}  // namespace

// Before any window of the process, the error box included.
Win32Backend::Win32Backend(bool fullscreen) : state_(std::make_unique<State>(fullscreen)) {
    state_->setUpBitmap();
    becomeDpiAware();
}

Win32Backend::~Win32Backend() { close(); }

bool Win32Backend::open(const char* title, std::string& error) {
    if (state_->window != nullptr) return true;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registerWindowClass(instance)) {
        error = lastErrorText("RegisterClassEx");
        return false;
    }

    if (state_->fullscreen) return openFullscreen(*state_, instance, title, error);
    const RECT workArea = workAreaAt(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY));
    state_->factor = scaleFactor(dpiOf(nullptr), workArea);
    const int width = WIDTH * state_->factor, height = HEIGHT * state_->factor;
    const RECT frame = outerFrame(width, height);
    // Where the frame starts when the client area is centred, but not before
    // the work area.
    const auto centred = [&](LONG areaStart, LONG areaEnd, int length, LONG frameStart) {
        return static_cast<int>(std::max(areaStart, areaStart + (areaEnd - areaStart - length) / 2 + frameStart));
    };
    const int left = centred(workArea.left, workArea.right, width, frame.left);
    const int top = centred(workArea.top, workArea.bottom, height, frame.top);

    // The window procedure finds the state from the creation data; `window`
    // is set before the first message it handles itself.
    state_->window = CreateWindowExW(WINDOW_EX_STYLE, WINDOW_CLASS, toWide(title).c_str(), WINDOW_STYLE, left, top,
                                     frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                     state_.get());
    if (state_->window == nullptr) {
        error = lastErrorText("CreateWindowEx");
        return false;
    }
    // The monitor's own dpi can differ from the primary one's.
    if (scaleFactor(dpiOf(state_->window), workArea) != state_->factor) state_->fitTo(dpiOf(state_->window));
    ShowWindow(state_->window, SW_SHOWNORMAL);
    SetForegroundWindow(state_->window);
    SetFocus(state_->window);
    UpdateWindow(state_->window);
    return true;
}

void Win32Backend::close() {
    if (state_->window == nullptr) return;
    HWND window = state_->window;
    state_->window = nullptr;
    DestroyWindow(window);
    state_->keys.clear();
}

bool Win32Backend::isOpen() const { return state_->window != nullptr; }

bool Win32Backend::keyPressed() {
    if (state_->window != nullptr) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return !state_->keys.empty();
}

std::optional<std::uint8_t> Win32Backend::readKey(const Canvas& picture, int milliseconds) {
    State& state = *state_;
    return state.keys.next(state.window != nullptr, milliseconds, [&] { state.show(picture); }, [](int limit) {
        MSG message;
        if (limit >= 0) {
            // Wakes for any message, posted or sent, that is there or comes
            // within the limit.
            if (MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(limit), QS_ALLINPUT,
                                            MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT)
                return EventWait::TimedOut;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) return EventWait::Failed;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            return EventWait::Handled;
        }
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) return EventWait::Failed;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        return EventWait::Handled;
    });
}

void Win32Backend::showErrorBox(const std::string& report) {
    MessageBoxW(nullptr, toWide(report).c_str(), L"Error", MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TASKMODAL);
}

}  // namespace platform
