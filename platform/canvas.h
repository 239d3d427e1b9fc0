// The picture and drawing state behind the window: a 640 x 480 array of
// palette indices and every drawing operation, in plain code that needs no
// window. Coordinates are relative to the viewport's top-left corner, as in
// BGI, and all drawing is clipped to the viewport (when clipping is on) and
// always to the canvas.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

inline constexpr int WIDTH = 640;
inline constexpr int HEIGHT = 480;

struct ViewPort {
    int x1 = 0, y1 = 0, x2 = WIDTH - 1, y2 = HEIGHT - 1;
    bool clip = true;
};

struct DrawState {
    std::uint8_t colour = 15;      // lines, outlines, text
    std::uint8_t background = 0;   // ClearViewPort
    std::uint8_t fillColour = 15;  // FloodFill
    int lineStyle = 0;             // 0 solid, 1 dotted
    int thickness = 1;             // 1 or 3
    int textSize = 1;              // cell 8n high, advance 4n
    ViewPort viewPort;
};

// A 1-bit glyph image placed with its top-left at (cell x + left, cell y +
// top). `rows` holds `height` rows of (width + 7) / 8 bytes each, the leftmost
// pixel in the top bit of a row's first byte.
struct GlyphMask {
    int left = 0, top = 0;
    int width = 0, height = 0;
    const std::uint8_t* rows = nullptr;

    int rowBytes() const { return (width + 7) / 8; }
    bool lit(int column, int row) const {
        return (rows[row * rowBytes() + column / 8] & (0x80 >> (column % 8))) != 0;
    }
};

class Canvas {
public:
    using Pixels = std::array<std::uint8_t, WIDTH * HEIGHT>;

    Pixels pixels{};
    DrawState state;

    // All pixels 0 and the drawing state as InitGraph leaves it.
    void reset();

    std::uint8_t at(int x, int y) const { return pixels[y * WIDTH + x]; }

    void setViewPort(int x1, int y1, int x2, int y2, bool clip);
    void clearViewPort();
    void line(int x1, int y1, int x2, int y2);
    void rectangle(int x1, int y1, int x2, int y2);
    void floodFill(int x, int y, std::uint8_t border);
    // Sets the mask's pixels that are 1 to the drawing colour, clipped to the
    // cell (width 4n, height 8n at the current text size) and the viewport.
    void drawGlyph(int cellX, int cellY, const GlyphMask& mask);
    // Draws each byte of `text` as its glyph of font 0 at the current text
    // size n, as drawGlyph would, in cells side by side from (x, y).
    void drawText(int x, int y, std::string_view text);
};

}  // namespace platform
