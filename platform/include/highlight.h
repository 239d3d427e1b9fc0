// What the program tells a screen reader beyond its pixels: which item of a
// choice is highlighted while it waits for the next key. Backends without a
// reader of the screen ignore it; the picture and the keys are untouched.
#pragma once

#include <string_view>

namespace platform {

// The highlight rests on `item` (Windows-1252), number `number` of `count`,
// in language `language` (1 Dutch, 2 English, 3 German).
void highlightShown(std::string_view item, int number, int count, int language);

}  // namespace platform
