#include "pc_keys.h"

#include "windows1252.h"

namespace platform {

namespace {

// PC scan codes of a key without a character: plain, with Shift, Ctrl, Alt
// (0: that combination gives the plain code).
struct ExtendedKey {
    Key key;
    std::uint8_t plain, shift, ctrl, alt;
};

constexpr std::array<ExtendedKey, 22> EXTENDED_KEYS = {{
    {Key::Up, 72, 0, 141, 152},      {Key::Down, 80, 0, 145, 160},
    {Key::Left, 75, 0, 115, 155},    {Key::Right, 77, 0, 116, 157},
    {Key::Home, 71, 0, 119, 151},    {Key::End, 79, 0, 117, 159},
    {Key::PageUp, 73, 0, 132, 153},  {Key::PageDown, 81, 0, 118, 161},
    {Key::Insert, 82, 0, 146, 162},  {Key::Delete, 83, 0, 147, 163},
    {Key::F1, 59, 84, 94, 104},      {Key::F2, 60, 85, 95, 105},
    {Key::F3, 61, 86, 96, 106},      {Key::F4, 62, 87, 97, 107},
    {Key::F5, 63, 88, 98, 108},      {Key::F6, 64, 89, 99, 109},
    {Key::F7, 65, 90, 100, 110},     {Key::F8, 66, 91, 101, 111},
    {Key::F9, 67, 92, 102, 112},     {Key::F10, 68, 93, 103, 113},
    {Key::F11, 133, 135, 137, 139},  {Key::F12, 134, 136, 138, 140},
}};

// With NumLock off the keypad digits are the navigation keys.
Key keypadNavigation(Key key) {
    switch (key) {
        case Key::Keypad8: return Key::Up;
        case Key::Keypad2: return Key::Down;
        case Key::Keypad4: return Key::Left;
        case Key::Keypad6: return Key::Right;
        case Key::Keypad7: return Key::Home;
        case Key::Keypad1: return Key::End;
        case Key::Keypad9: return Key::PageUp;
        case Key::Keypad3: return Key::PageDown;
        case Key::Keypad0: return Key::Insert;
        case Key::KeypadPeriod: return Key::Delete;
        default: return key;
    }
}

PcKeyCodes character(std::uint8_t byte) { return {1, {byte, 0}}; }
PcKeyCodes extended(std::uint8_t code) { return {2, {0, code}}; }

}  // namespace

PcKeyCodes pcKeyCodes(Key key, Modifiers modifiers) {
    if (!modifiers.numLock) key = keypadNavigation(key);
    switch (key) {
        case Key::Enter:
        case Key::KeypadEnter: return character(13);
        case Key::Escape: return character(27);
        case Key::Backspace: return character(8);
        case Key::Tab: return character(9);
        default: break;
    }
    if (key >= Key::LetterA && key <= Key::LetterZ && modifiers.ctrl && !modifiers.alt)
        return character(static_cast<std::uint8_t>(static_cast<int>(key) - static_cast<int>(Key::LetterA) + 1));
    for (const ExtendedKey& entry : EXTENDED_KEYS) {
        if (entry.key != key) continue;
        if (modifiers.alt && entry.alt != 0) return extended(entry.alt);
        if (modifiers.ctrl && entry.ctrl != 0) return extended(entry.ctrl);
        if (modifiers.shift && entry.shift != 0) return extended(entry.shift);
        return extended(entry.plain);
    }
    return {};
}

std::optional<std::uint8_t> typedCharacter(char32_t code) {
    const auto byte = toWindows1252(code);
    if (!byte || *byte < 0x20 || *byte == 0x7F) return std::nullopt;
    return byte;
}

}  // namespace platform
