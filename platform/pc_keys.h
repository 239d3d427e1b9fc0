// The PC key codes the program reads, from key presses named apart from any
// window system, so that every backend types the same codes. A backend maps
// its own key identities onto Key and its typed characters through
// typedCharacter.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

// The keys whose press (rather than a typed character) gives a code.
enum class Key {
    Other,
    Enter, Escape, Backspace, Tab,
    Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // The letters, for Ctrl with a letter; LetterA + k is the k-th letter.
    LetterA, LetterZ = LetterA + 25,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadEnter,
};

struct Modifiers {
    bool shift = false, ctrl = false, alt = false;
    bool numLock = false;
};

// What a press puts in the key buffer: nothing (count 0), one character, or
// an extended key as 0 followed by its code.
struct PcKeyCodes {
    std::uint8_t count = 0;
    std::array<std::uint8_t, 2> bytes{};
};

// Enter, Esc, Backspace and Tab type 13, 27, 8 and 9. Keys without a
// character give 0 and their PC code, with Alt, else Ctrl, else Shift the
// code of that combination where the PC has one; Shift with an arrow or
// another navigation key gives the plain code. Ctrl with a letter (without
// Alt) types the control character 1..26. With NumLock off the keypad digits
// and period are the navigation keys; with it on they give nothing here (the
// digit arrives as a typed character). Every other press gives nothing.
PcKeyCodes pcKeyCodes(Key key, Modifiers modifiers);

// The window's close button is read as Alt+F4: 0 and this code.
inline constexpr std::uint8_t CLOSE_CODE = 107;

// The byte a typed character puts in the key buffer: its Windows-1252 byte,
// none for characters the code page lacks and for control characters (those
// come from the key presses).
std::optional<std::uint8_t> typedCharacter(char32_t code);

}  // namespace platform
