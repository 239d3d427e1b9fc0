#include "sharp_scale.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

namespace {

std::uint32_t* rowOf(const PixelBuffer& target, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                            static_cast<std::size_t>(y) * target.pitch);
}

// Everything of the target outside the area in `colour`.
void fillBorder(const PixelBuffer& target, const PictureArea& area, std::uint32_t colour) {
    for (int y = 0; y < target.height; ++y) {
        std::uint32_t* row = rowOf(target, y);
        if (y < area.y || y >= area.y + area.height) {
            std::fill_n(row, target.width, colour);
        } else {
            std::fill_n(row, area.x, colour);
            std::fill(row + area.x + area.width, row + target.width, colour);
        }
    }
}

// Where one target pixel of an axis takes its colour: between picture pixels
// `first` and `second`, `weight` / 256 of the way to the second.
struct Sample {
    int first, second;
    std::uint32_t weight;
};

// The samples of a target axis `length` pixels long showing `source` picture
// pixels. The picture is enlarged by `enlargement` with nearest pixels and
// sampled bilinearly at each target pixel's centre. A blend then spans one
// enlarged pixel, at most one target pixel as the enlargement is at least the
// scale. The target pixel holding a picture pixel's centre has its own centre
// within half a target pixel of it, so at least (1 - 1/scale) / 2 of a
// picture pixel from the pixel's edges; an enlargement of at least
// scale / (scale - 1) keeps its blend, half an enlarged pixel either side of
// an edge, clear of it.
std::vector<Sample> axisSamples(int length, int source) {
    std::int64_t enlargement = 1;
    if (length > source) {
        const std::int64_t overScale = (length + source - 1) / source;
        const std::int64_t clearOfCentres = (length + (length - source) - 1) / (length - source);
        enlargement = std::max(overScale, clearOfCentres);
    }
    std::vector<Sample> samples(static_cast<std::size_t>(length));
    const std::int64_t denominator = 2 * static_cast<std::int64_t>(length);
    for (int t = 0; t < length; ++t) {
        // The centre of target pixel t in enlarged pixels, less half of one
        // (the position between the two enlarged pixels it blends):
        // ((t + 1/2) * source / length) * enlargement - 1/2.
        const std::int64_t numerator = (2 * static_cast<std::int64_t>(t) + 1) * source * enlargement - length;
        Sample& sample = samples[static_cast<std::size_t>(t)];
        if (numerator <= 0) {
            sample = {0, 0, 0};
            continue;
        }
        const std::int64_t enlarged = numerator / denominator;
        const int first = static_cast<int>(enlarged / enlargement);
        const int second = static_cast<int>(std::min<std::int64_t>((enlarged + 1) / enlargement, source - 1));
        const auto weight = static_cast<std::uint32_t>((numerator % denominator) * 256 / denominator);
        sample = first == second ? Sample{first, first, 0} : Sample{first, second, weight};
    }
    return samples;
}

// `weight` / 256 of the way from a to b, each byte on its own.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    if (weight == 0) return a;
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t evenBytes = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    const std::uint32_t oddBytes = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
    return evenBytes | oddBytes;
}

// A picture row taken across the target's width, kept for the next target
// rows that use it.
class BlendedRows {
public:
    BlendedRows(const Canvas::Pixels& picture, const PaletteColours& colours, std::vector<Sample> columns)
        : picture_(picture), colours_(colours), columns_(std::move(columns)) {
        for (auto& row : rows_) row.resize(columns_.size());
    }

    // Row `wanted`, computed unless one of the two kept is it; `keep` is the
    // other row still needed, which is not overwritten.
    const std::uint32_t* row(int wanted, int keep) {
        for (int i = 0; i < 2; ++i)
            if (held_[i] == wanted) return rows_[i].data();
        const int slot = held_[0] == keep ? 1 : 0;
        const std::uint8_t* source = &picture_[static_cast<std::size_t>(wanted) * WIDTH];
        std::uint32_t* out = rows_[slot].data();
        for (std::size_t x = 0; x < columns_.size(); ++x) {
            const Sample& s = columns_[x];
            out[x] = blend(colours_[source[s.first]], colours_[source[s.second]], s.weight);
        }
        held_[slot] = wanted;
        return out;
    }

private:
    const Canvas::Pixels& picture_;
    const PaletteColours& colours_;
    std::vector<Sample> columns_;
    std::vector<std::uint32_t> rows_[2];
    int held_[2] = {-1, -1};
};

void presentSmooth(const Canvas::Pixels& picture, const PaletteColours& colours, const PixelBuffer& target,
                   const PictureArea& area) {
    BlendedRows blended(picture, colours, axisSamples(area.width, WIDTH));
    const std::vector<Sample> rows = axisSamples(area.height, HEIGHT);
    for (int y = 0; y < area.height; ++y) {
        const Sample& s = rows[static_cast<std::size_t>(y)];
        std::uint32_t* out = rowOf(target, area.y + y) + area.x;
        const std::uint32_t* upper = blended.row(s.first, s.second);
        if (s.weight == 0) {
            std::copy_n(upper, area.width, out);
            continue;
        }
        const std::uint32_t* lower = blended.row(s.second, s.first);
        for (int x = 0; x < area.width; ++x) out[x] = blend(upper[x], lower[x], s.weight);
    }
}

}  // namespace

PictureArea pictureArea(int targetWidth, int targetHeight) {
    if (targetWidth <= 0 || targetHeight <= 0) return {0, 0, 0, 0, 0};
    const std::int64_t w = targetWidth, h = targetHeight;
    // 4:3 in whole pixels, the full height of a wide target, the full width
    // of a tall one.
    int width = targetWidth, height = targetHeight;
    if (w * 3 >= h * 4) width = static_cast<int>(h * 4 / 3);
    else height = static_cast<int>(w * 3 / 4);
    int factor = std::min(targetWidth / WIDTH, targetHeight / HEIGHT);
    if (factor >= 1 && static_cast<std::int64_t>(factor) * HEIGHT * 100 >= static_cast<std::int64_t>(height) * 85) {
        width = factor * WIDTH;
        height = factor * HEIGHT;
    } else {
        factor = 0;
    }
    return {(targetWidth - width) / 2, (targetHeight - height) / 2, width, height, factor};
}

void presentSharp(const Canvas::Pixels& picture, const PaletteColours& colours, const PixelBuffer& target) {
    const PictureArea area = pictureArea(target.width, target.height);
    fillBorder(target, area, colours[0]);
    if (area.width == 0 || area.height == 0) return;
    if (area.factor > 0) {
        present(picture, colours, area.factor,
                {rowOf(target, area.y) + area.x, area.width, area.height, target.pitch});
    } else {
        presentSmooth(picture, colours, target, area);
    }
}

}  // namespace platform
