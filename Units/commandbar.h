// The command bar that the listing and the yearly charts share: a Red box on
// rows 446..462 whose text holds items of six characters (48 pixels) from
// x = `left`, a caption above it and a hint below, and the Yellow frame around
// the highlighted item. The items begin with the seven year-change dates.
#pragma once

#include <cstdint>
#include <string_view>

namespace commandbar {

inline constexpr std::int16_t YCOMM = 450;  // the row of the bar's text
inline constexpr std::int16_t ITEM_CHARACTERS = 6;

// The box from x = left to `right`, `items` in it, `caption` at
// (captionX, YCOMM - 18) and `hint` at (hintX, YCOMM + 18) in Yellow, and the
// frame around item `highlighted`; with solid thin lines.
void draw(std::int16_t left, std::int16_t right, std::string_view items, std::int16_t highlighted,
          std::string_view caption, std::int16_t captionX, std::string_view hint, std::int16_t hintX);

// The frame of item k (from 1) of the bar that starts at x = left, in the
// current colour and line style.
void drawItemFrame(std::int16_t left, std::int16_t k);

// Tells where the highlight rests: item k (from 1) of the `count` items of
// `items`, its blanks trimmed, in language TAAL.
void tellItem(std::string_view items, std::int16_t k, std::int16_t count, std::int16_t TAAL);

// After a key: the frame of item `from` erased in Red, that of item `to`
// drawn in Yellow, with solid thin lines.
void moveItemFrame(std::int16_t left, std::int16_t from, std::int16_t to);

}  // namespace commandbar
