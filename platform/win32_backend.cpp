// The real window on Win32. All window work runs on the program's thread:
// messages are handled only while the program waits for a key (GetMessage)
// or asks whether one is there (PeekMessage), which is all the program needs.
//
// The window is a fixed frame around a 640 x 480 client area, which is
// centred on the primary monitor's work area (the frame kept inside it), with a title bar, a system menu and a minimise
// box but no sizing border. The process is per-monitor DPI aware: on a
// monitor of 2 x 96 dpi or more the picture is enlarged by the whole factor,
// nearest-neighbour, and the client area with it, as long as it fits.
//
// The picture shown is a copy of the canvas taken when the program starts to
// wait, kept in an 8-bit DIB whose colour table is the 16-colour palette; a
// repaint at any time draws that copy again.
//
// Keys become the PC codes the program expects, as on the other backends:
// printable characters from WM_CHAR and WM_SYSCHAR (Alt with a letter types
// the letter), every other key from WM_KEYDOWN and WM_SYSKEYDOWN, so no press
// counts twice. The system keys (F10, Alt, Alt+F4, Alt+Space) never reach
// the default handling, which would open the system menu; WM_CLOSE (close
// button, system menu, Alt+F4) queues 0, 107 and leaves the window open.
#include "win32_backend.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <array>
#include <deque>
#include <string>

#include "palette.h"
#include "windows1252.h"

namespace platform {

namespace {

constexpr std::uint8_t CLOSE_CODE = 107;  // Alt+F4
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

// Per-monitor DPI awareness, through the newest call the system offers; a
// system without it scales the window itself (as it does every old program).
void becomeDpiAware() {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return;
    using SetContext = BOOL(WINAPI*)(HANDLE);
    if (const auto setContext =
            reinterpret_cast<SetContext>(reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
        setContext != nullptr) {
        // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
        if (setContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)))) return;
    }
    SetProcessDPIAware();
}

// The dpi of the monitor a window (or, before it exists, a point) lies on.
int dpiOf(HWND window) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    using GetDpi = UINT(WINAPI*)(HWND);
    if (const auto getDpi = reinterpret_cast<GetDpi>(reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
        window != nullptr && getDpi != nullptr) {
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
    int factor = std::max(1, dpi / BASE_DPI);
    for (; factor > 1; --factor) {
        const SIZE size = outerSize(WIDTH * factor, HEIGHT * factor);
        if (size.cx <= workArea.right - workArea.left && size.cy <= workArea.bottom - workArea.top) break;
    }
    return factor;
}

RECT workAreaAt(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) return info.rcWork;
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// PC scan codes of a key without a character: plain, with Shift, Ctrl, Alt
// (0: that combination gives the plain code).
struct ExtendedKey {
    WPARAM key;
    std::uint8_t plain, shift, ctrl, alt;
};

constexpr std::array<ExtendedKey, 22> EXTENDED_KEYS = {{
    {VK_UP, 72, 0, 141, 152},      {VK_DOWN, 80, 0, 145, 160},
    {VK_LEFT, 75, 0, 115, 155},    {VK_RIGHT, 77, 0, 116, 157},
    {VK_HOME, 71, 0, 119, 151},    {VK_END, 79, 0, 117, 159},
    {VK_PRIOR, 73, 0, 132, 153},   {VK_NEXT, 81, 0, 118, 161},
    {VK_INSERT, 82, 0, 146, 162},  {VK_DELETE, 83, 0, 147, 163},
    {VK_F1, 59, 84, 94, 104},      {VK_F2, 60, 85, 95, 105},
    {VK_F3, 61, 86, 96, 106},      {VK_F4, 62, 87, 97, 107},
    {VK_F5, 63, 88, 98, 108},      {VK_F6, 64, 89, 99, 109},
    {VK_F7, 65, 90, 100, 110},     {VK_F8, 66, 91, 101, 111},
    {VK_F9, 67, 92, 102, 112},     {VK_F10, 68, 93, 103, 113},
    {VK_F11, 133, 135, 137, 139},  {VK_F12, 134, 136, 138, 140},
}};

bool held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace

struct Win32Backend::State {
    HWND window = nullptr;
    int factor = 1;
    std::deque<std::uint8_t> keys;
    // The DIB: header, the 16 palette colours, and the picture last shown.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[16];
    } bitmap{};
    std::array<std::uint8_t, WIDTH * HEIGHT> shown{};

    State() {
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

    void push(std::uint8_t key) { keys.push_back(key); }
    void pushExtended(std::uint8_t code) {
        keys.push_back(0);
        keys.push_back(code);
    }

    void paint(HDC dc) {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, 0, 0, WIDTH * factor, HEIGHT * factor, 0, 0, WIDTH, HEIGHT, shown.data(),
                      reinterpret_cast<const BITMAPINFO*>(&bitmap), DIB_RGB_COLORS, SRCCOPY);
    }

    void show(const Canvas& picture) {
        std::copy(picture.pixels.begin(), picture.pixels.end(), shown.begin());
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }

    void keyDown(WPARAM key) {
        const bool shift = held(VK_SHIFT), ctrl = held(VK_CONTROL), alt = held(VK_MENU);
        switch (key) {
            case VK_RETURN: push(13); return;
            case VK_ESCAPE: push(27); return;
            case VK_BACK: push(8); return;
            case VK_TAB: push(9); return;
            default: break;
        }
        if (key >= 'A' && key <= 'Z' && ctrl && !alt) {
            push(static_cast<std::uint8_t>(key - 'A' + 1));
            return;
        }
        for (const ExtendedKey& extended : EXTENDED_KEYS) {
            if (extended.key != key) continue;
            std::uint8_t code = extended.plain;
            if (alt && extended.alt != 0) code = extended.alt;
            else if (ctrl && extended.ctrl != 0) code = extended.ctrl;
            else if (shift && extended.shift != 0) code = extended.shift;
            pushExtended(code);
            return;
        }
    }

    void typed(WPARAM character) {
        const auto byte = toWindows1252(static_cast<char32_t>(character));
        // Control characters come from key-down; WM_CHAR repeats them.
        if (byte && *byte >= 0x20 && *byte != 0x7F) push(*byte);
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
            case WM_CLOSE: pushExtended(CLOSE_CODE); return 0;
            case WM_DPICHANGED: fitTo(LOWORD(wParam)); return 0;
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

}  // namespace

Win32Backend::Win32Backend() : state_(std::make_unique<State>()) {}

Win32Backend::~Win32Backend() { close(); }

bool Win32Backend::open(const char* title, std::string& error) {
    if (state_->window != nullptr) return true;
    becomeDpiAware();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registerWindowClass(instance)) {
        error = lastErrorText("RegisterClassEx");
        return false;
    }

    const RECT workArea = workAreaAt(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY));
    state_->factor = scaleFactor(dpiOf(nullptr), workArea);
    const int width = WIDTH * state_->factor, height = HEIGHT * state_->factor;
    const RECT frame = outerFrame(width, height);
    const int left = std::max<int>(workArea.left, workArea.left + (workArea.right - workArea.left - width) / 2 + frame.left);
    const int top = std::max<int>(workArea.top, workArea.top + (workArea.bottom - workArea.top - height) / 2 + frame.top);

    // The window procedure finds the state from the creation data; `window`
    // is set before the first message it handles itself.
    state_->window = CreateWindowExW(WINDOW_EX_STYLE, WINDOW_CLASS, toWide(title).c_str(), WINDOW_STYLE, left, top,
                                     frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, state_.get());
    if (state_->window == nullptr) {
        error = lastErrorText("CreateWindowEx");
        return false;
    }
    // The monitor's own dpi can differ from the primary one's.
    if (const int factor = scaleFactor(dpiOf(state_->window), workArea); factor != state_->factor)
        state_->fitTo(dpiOf(state_->window));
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

std::uint8_t Win32Backend::readKey(const Canvas& picture) {
    if (state_->keys.empty()) {
        if (state_->window == nullptr) {
            // Nothing to wait on: answer as if the (absent) window were closed.
            state_->pushExtended(CLOSE_CODE);
        } else {
            state_->show(picture);
            MSG message;
            while (state_->keys.empty() && GetMessageW(&message, nullptr, 0, 0) > 0) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            if (state_->keys.empty()) state_->pushExtended(CLOSE_CODE);  // the message queue failed
        }
    }
    const std::uint8_t key = state_->keys.front();
    state_->keys.pop_front();
    return key;
}

void Win32Backend::showErrorBox(const std::string& report) {
    MessageBoxW(nullptr, toWide(report).c_str(), L"Error", MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TASKMODAL);
}

}  // namespace platform
