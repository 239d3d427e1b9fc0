// The 16-colour palette of the window and the nearest-entry rule that turns a
// true RGB definition into a palette index at compile time.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct Rgb {
    std::uint8_t r, g, b;
};

// What each of the 16 palette entries shows on the screen.
inline constexpr std::array<Rgb, 16> PALETTE = {{
    {0, 0, 0},       {0, 0, 168},     {0, 168, 0},     {0, 168, 168},
    {168, 0, 0},     {168, 0, 168},   {168, 84, 0},    {168, 168, 168},
    {84, 84, 84},    {84, 84, 252},   {84, 252, 84},   {84, 252, 252},
    {252, 84, 84},   {252, 84, 252},  {252, 252, 84},  {252, 252, 252},
}};

// Index of the palette entry with the smallest sum of squared channel
// differences; the first such entry on a tie.
constexpr std::uint32_t nearestEntry(int r, int g, int b) {
    std::uint32_t best = 0;
    long bestDistance = -1;
    for (std::uint32_t i = 0; i < PALETTE.size(); ++i) {
        const long dr = r - PALETTE[i].r, dg = g - PALETTE[i].g, db = b - PALETTE[i].b;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

}  // namespace platform
