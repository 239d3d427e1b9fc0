// Key presses in the page as the program reads them. The page hands over a
// KeyboardEvent's `key` value (a key's name such as "ArrowUp", or the
// character it types) and its modifiers; the PC codes come from the shared
// translation every backend uses.
#pragma once

#include <string_view>

#include "pc_keys.h"

namespace platform {

// The codes of one press: named keys through pcKeyCodes, Ctrl with a letter
// as the control character, every other character typed in Windows-1252;
// nothing for a key that types nothing (Shift alone, a dead key, a character
// the code page lacks).
PcKeyCodes browserKeyCodes(std::string_view key, Modifiers modifiers);

}  // namespace platform
