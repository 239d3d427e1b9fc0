// The picture on a target of any size: where it lands, exact blocks at a
// whole factor, and sharp fractional scaling (the colour at each picture
// pixel's centre kept, a blend at most one target pixel wide per edge),
// always on black.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "sharp_scale.h"

namespace {

using platform::HEIGHT;
using platform::PictureArea;
using platform::WIDTH;

struct AreaCase {
    int targetWidth, targetHeight;
    PictureArea expected;
};

TEST(PictureArea, FillsTheTargetAt4To3CentredKeepingAWholeFactorFrom85Percent) {
    // Worked out by hand: a wide target gives its height (width 4/3 of it,
    // rounded down), a tall one its width; a whole factor k is kept where
    // 480 k is at least 85 % of that height.
    const std::vector<AreaCase> cases = {
        {640, 480, {0, 0, 640, 480, 1}},
        {1920, 1080, {320, 60, 1280, 960, 2}},    // 960 / 1080 = 89 %
        {1366, 768, {171, 0, 1024, 768, 0}},      // 480 / 768 = 62.5 %
        {1280, 1024, {0, 32, 1280, 960, 2}},      // tall: the full width
        {1280, 720, {160, 0, 960, 720, 0}},       // 480 / 720 = 67 %
        {2560, 1440, {320, 0, 1920, 1440, 3}},
        {3840, 2160, {640, 120, 2560, 1920, 4}},  // 1920 / 2160 = 89 %
        {800, 600, {0, 0, 800, 600, 0}},          // 80 %
        {720, 560, {40, 40, 640, 480, 1}},        // tall, 480 / 540 = 89 %
        {1000, 564, {180, 42, 640, 480, 1}},      // 480 / 564 = 85.1 %
        {1000, 565, {123, 0, 753, 565, 0}},       // 480 / 565 = 84.96 %
        {768, 1366, {0, 395, 768, 576, 0}},       // portrait
        {320, 240, {0, 0, 320, 240, 0}},          // smaller than the picture
        {0, 0, {0, 0, 0, 0, 0}},
    };
    for (const AreaCase& c : cases) {
        const PictureArea got = platform::pictureArea(c.targetWidth, c.targetHeight);
        EXPECT_EQ(got.x, c.expected.x) << c.targetWidth << " x " << c.targetHeight;
        EXPECT_EQ(got.y, c.expected.y) << c.targetWidth << " x " << c.targetHeight;
        EXPECT_EQ(got.width, c.expected.width) << c.targetWidth << " x " << c.targetHeight;
        EXPECT_EQ(got.height, c.expected.height) << c.targetWidth << " x " << c.targetHeight;
        EXPECT_EQ(got.factor, c.expected.factor) << c.targetWidth << " x " << c.targetHeight;
    }
}

constexpr std::uint32_t BLACK = 0xFF000000u;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;

// A target buffer with `padding` bytes after each row, prefilled with a value
// the presentation must overwrite everywhere but in the padding.
struct Target {
    int width, height, padding;
    std::vector<std::uint32_t> pixels;

    Target(int w, int h, int pad)
        : width(w), height(h), padding(pad), pixels(static_cast<std::size_t>(w + pad / 4) * h, 0x12345678u) {}
    platform::PixelBuffer buffer() { return {pixels.data(), width, height, width * 4 + padding}; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * (width + padding / 4) + x]; }
};

struct SizeCase {
    int width, height;
};
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.width << " x " << c.height; }

std::unique_ptr<platform::Canvas::Pixels> pictureOf(const std::function<std::uint8_t(int, int)>& colourAt) {
    auto picture = std::make_unique<platform::Canvas::Pixels>();
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) (*picture)[y * WIDTH + x] = colourAt(x, y);
    return picture;
}

platform::PaletteColours testColours() {
    platform::PaletteColours colours{};
    colours[0] = BLACK;
    for (std::uint32_t i = 1; i < colours.size(); ++i) colours[i] = 0xFF000000u | (i * 0x0F0D0Bu);
    colours[15] = WHITE;
    return colours;
}

// The area as the expectations see it, from the sizes of the table above:
// the centred 4:3 box.
PictureArea areaOf(int w, int h) { return platform::pictureArea(w, h); }

void expectBlackBorder(const Target& target, const PictureArea& area) {
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x) {
            const bool inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
            if (!inside) {
                ASSERT_EQ(target.at(x, y), BLACK) << "border at (" << x << "," << y << ")";
            }
        }
}

// The colour of picture pixel (x, y) in the pattern the tests show.
std::uint8_t patternAt(int x, int y) { return static_cast<std::uint8_t>((7 * x + 3 * y) % 16); }

// A target of that size with `padding` after its rows, the pattern shown on it.
Target presentedPattern(const SizeCase& c, int padding) {
    const auto picture = pictureOf(patternAt);
    Target target(c.width, c.height, padding);
    platform::presentSharp(*picture, testColours(), target.buffer());
    return target;
}

class WholeFactor : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WholeFactor, EachPicturePixelIsAnExactBlockOnBlack) {
    const SizeCase c = GetParam();
    const platform::PaletteColours colours = testColours();
    const Target target = presentedPattern(c, 16);

    const PictureArea area = areaOf(c.width, c.height);
    ASSERT_GT(area.factor, 0);
    expectBlackBorder(target, area);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const int px = x / area.factor, py = y / area.factor;
            ASSERT_EQ(target.at(area.x + x, area.y + y), colours[patternAt(px, py)]) << "(" << x << "," << y << ")";
        }
    EXPECT_EQ(target.pixels.back(), 0x12345678u) << "the padding was written";
}

INSTANTIATE_TEST_SUITE_P(Targets, WholeFactor,
                         ::testing::Values(SizeCase{1920, 1080}, SizeCase{1280, 1024}, SizeCase{640, 480},
                                           SizeCase{720, 560}, SizeCase{3840, 2160}));

class Fractional : public ::testing::TestWithParam<SizeCase> {};

// The target pixel under the centre of picture pixel i of an axis of
// `length` target pixels starting at `offset`.
int underCentre(int offset, int length, int source, int i) {
    return offset + static_cast<int>(std::floor((i + 0.5) * length / source));
}

TEST_P(Fractional, ThePixelAtEachPicturePixelsCentreKeepsItsColour) {
    const SizeCase c = GetParam();
    const platform::PaletteColours colours = testColours();
    const Target target = presentedPattern(c, 8);

    const PictureArea area = areaOf(c.width, c.height);
    ASSERT_EQ(area.factor, 0);
    expectBlackBorder(target, area);
    for (int py = 0; py < HEIGHT; ++py)
        for (int px = 0; px < WIDTH; ++px) {
            const int x = underCentre(area.x, area.width, WIDTH, px), y = underCentre(area.y, area.height, HEIGHT, py);
            ASSERT_EQ(target.at(x, y), colours[patternAt(px, py)]) << "picture pixel (" << px << "," << py << ")";
        }
    // Blends keep the bytes apart: the top byte, 0xFF in every colour, stays.
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) ASSERT_EQ(target.at(x, y) >> 24, 0xFFu);
    EXPECT_EQ(target.pixels.back(), 0x12345678u) << "the padding was written";
}

// Black and white lines of irregular widths along one axis: a target pixel
// is black, white or a grey between them; a grey is never next to another
// along that axis (an edge blurs over one pixel at most), and a black or
// white one has the colour of the picture pixel under its centre.
void expectSharpEdges(const SizeCase& c, bool alongX) {
    const auto lineIsWhite = [](int i) { return (i * 37 + i / 3) % 5 < 2; };
    const auto picture = pictureOf([&](int x, int y) { return lineIsWhite(alongX ? x : y) ? 15 : 0; });
    Target target(c.width, c.height, 0);
    platform::presentSharp(*picture, testColours(), target.buffer());
    const PictureArea area = areaOf(c.width, c.height);
    const int length = alongX ? area.width : area.height, source = alongX ? WIDTH : HEIGHT;
    const int across = alongX ? area.height : area.width;
    for (int k = 0; k < across; k += 97) {
        bool previousGrey = false;
        for (int t = 0; t < length; ++t) {
            const std::uint32_t got = alongX ? target.at(area.x + t, area.y + k) : target.at(area.x + k, area.y + t);
            const bool grey = got != BLACK && got != WHITE;
            ASSERT_FALSE(grey && previousGrey) << "two blended pixels side by side at " << t << (alongX ? " in x" : " in y");
            if (!grey) {
                const int under = static_cast<int>(std::floor((t + 0.5) * source / length));
                ASSERT_EQ(got, lineIsWhite(under) ? WHITE : BLACK) << "at " << t << (alongX ? " in x" : " in y");
            }
            previousGrey = grey;
        }
    }
}

TEST_P(Fractional, EdgesBlurOverOneTargetPixelAtMost) {
    expectSharpEdges(GetParam(), true);
    expectSharpEdges(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(Targets, Fractional,
                         ::testing::Values(SizeCase{1366, 768}, SizeCase{1280, 720}, SizeCase{800, 600},
                                           SizeCase{1000, 565}, SizeCase{768, 1366}, SizeCase{1700, 1200},
                                           SizeCase{2000, 1300}));

TEST(SharpScale, ATargetSmallerThanThePictureIsFilledWithoutWritingOutside) {
    const auto picture = pictureOf([](int, int) { return static_cast<std::uint8_t>(15); });
    Target target(320, 240, 4);
    platform::presentSharp(*picture, testColours(), target.buffer());
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(target.at(x, y), WHITE) << "(" << x << "," << y << ")";
    EXPECT_EQ(target.pixels.back(), 0x12345678u);
}

}  // namespace
