// The graphics window and keyboard as the program sees them: BGI-named drawing
// operations on a 640 x 480 window in 16 colours, and PC-style key reading.
// Every drawing operation clips to the viewport and never fails.
#pragma once

#include <cstdint>
#include <string_view>

#include "palette.h"

namespace bgi {

using Colour = std::uint32_t;  // selects palette entry (value mod 16)

inline constexpr Colour Black = platform::nearestEntry(0, 0, 0);
inline constexpr Colour Blue = platform::nearestEntry(0, 0, 255);
inline constexpr Colour Red = platform::nearestEntry(255, 0, 0);
inline constexpr Colour LightGray = platform::nearestEntry(168, 168, 168);
inline constexpr Colour LightBlue = platform::nearestEntry(173, 216, 230);
inline constexpr Colour Yellow = platform::nearestEntry(255, 255, 0);
inline constexpr Colour White = platform::nearestEntry(255, 255, 255);

// Opens the window (title, 640 x 480 client area, not resizable, centred and
// raised) and resets the drawing state: colour White, background Black, solid
// thin lines, the whole window as clipped viewport, text font 0 size 1.
// Without a display the process ends with a message on standard error.
void InitGraph(std::int16_t& driver, std::int16_t& mode, const char* title);
void SetGraphMode(std::int16_t mode);
void CloseGraph();
std::int16_t GetMaxX();
std::int16_t GetMaxY();

void SetViewPort(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, bool clip);
void ClearViewPort();
void SetColor(Colour colour);
void SetBkColor(Colour colour);
// style 0 solid, 1 dotted (3 on, 3 off); thickness 1 or 3 (3 is always solid).
void SetLineStyle(std::uint16_t style, std::uint16_t pattern, std::uint16_t thickness);
void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void SetFillStyle(std::uint16_t pattern, Colour colour);
void FloodFill(std::int16_t x, std::int16_t y, Colour border);
// Font 0 (the fixed-pitch face), direction 0; size n gives an 8n-pixel cell
// that advances 4n pixels.
void SetTextStyle(std::uint16_t font, std::uint16_t direction, std::uint16_t size);
// Draws Windows-1252 bytes with the top-left of the first cell at (x, y).
void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text);

// True while the key buffer holds a character.
bool KeyPressed();
// The next character of the key buffer; shows the picture and waits for a key
// when the buffer is empty. Extended keys arrive as 0 followed by their code.
// In kiosk mode the wait ends after the idle time with platform::VisitorLeft
// (exhibit.h); in the page, the page starts a fresh run instead.
char ReadKey();

}  // namespace bgi
