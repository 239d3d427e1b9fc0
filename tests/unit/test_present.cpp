// Presenting the picture on a window's 32-bit pixels: palette colours, whole
// scale factors, row pitch, and buffers smaller or larger than the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "present.h"

namespace {

using platform::HEIGHT;
using platform::WIDTH;

TEST(WholeScale, IsTheLargestWholeFactorThatFits) {
    struct Case {
        int width, height, factor;
    };
    const std::vector<Case> cases = {{640, 480, 1},  {1280, 960, 2}, {1279, 960, 1}, {1280, 959, 1}, {2000, 1000, 2},
                                     {1920, 1440, 3}, {1280, 480, 1}, {100, 100, 1},  {0, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::wholeScale(c.width, c.height), c.factor) << c.width << " x " << c.height;
}

constexpr std::uint32_t UNTOUCHED = 0xDEADBEEF;

struct PresentCase {
    int width, height, factor;
    int padding;  // bytes after each row's pixels
};

void PrintTo(const PresentCase& c, std::ostream* out) {
    *out << c.width << " x " << c.height << " at " << c.factor << ", " << c.padding << " bytes of padding";
}

class PresentTest : public ::testing::TestWithParam<PresentCase> {};

TEST_P(PresentTest, EachPictureCellFillsItsSquareAndNothingElseChanges) {
    const PresentCase c = GetParam();
    auto picture = std::make_unique<platform::Canvas::Pixels>();
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) (*picture)[y * WIDTH + x] = static_cast<std::uint8_t>((7 * x + 3 * y) % 16);
    platform::PaletteColours colours{};
    for (std::uint32_t i = 0; i < colours.size(); ++i) colours[i] = 0xFF000000u | (i * 0x010203u);

    const int pitch = c.width * 4 + c.padding;
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(pitch / 4) * c.height, UNTOUCHED);
    platform::present(*picture, colours, c.factor, {buffer.data(), c.width, c.height, pitch});

    // Whole picture cells only: the picture is cut where a cell's square does
    // not fit, and nothing is written past the picture or into the padding.
    const int shownColumns = std::min(WIDTH, c.width / c.factor), shownRows = std::min(HEIGHT, c.height / c.factor);
    for (int by = 0; by < c.height; ++by) {
        for (int bx = 0; bx < pitch / 4; ++bx) {
            const bool covered = bx < shownColumns * c.factor && by < shownRows * c.factor;
            const std::uint32_t expected =
                covered ? colours[(7 * (bx / c.factor) + 3 * (by / c.factor)) % 16] : UNTOUCHED;
            ASSERT_EQ(buffer[static_cast<std::size_t>(by) * (pitch / 4) + bx], expected) << "(" << bx << "," << by << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Buffers, PresentTest,
                         ::testing::Values(PresentCase{640, 480, 1, 0},     // the window itself
                                           PresentCase{1280, 960, 2, 64},   // high-DPI with padded rows
                                           PresentCase{1925, 1443, 3, 0},   // larger than three times
                                           PresentCase{300, 200, 1, 12},    // a smaller surface: cut
                                           PresentCase{701, 499, 2, 0},     // cut at a factor, odd sizes
                                           PresentCase{700, 500, 1, 4}));   // larger: the rest untouched

}  // namespace
