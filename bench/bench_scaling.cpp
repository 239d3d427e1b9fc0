// The full screen's cost per frame: the picture presented through the sharp
// scaler onto a screen-sized buffer of 32-bit pixels, at 1920 x 1080 (a
// whole factor with a border) and 1366 x 768 (fractional).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "palette.h"
#include "sharp_scale.h"

namespace {

void presentOnScreen(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto picture = std::make_unique<platform::Canvas::Pixels>();
    for (std::size_t i = 0; i < picture->size(); ++i) (*picture)[i] = static_cast<std::uint8_t>((i * 7 + i / 640) % 16);
    platform::PaletteColours colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = 0xFF000000u | platform::PALETTE[i].r << 16 | platform::PALETTE[i].g << 8 | platform::PALETTE[i].b;
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(width) * height);
    for (auto _ : state) {
        platform::presentSharp(*picture, colours, {screen.data(), width, height, width * 4});
        benchmark::DoNotOptimize(screen.data());
    }
}

}  // namespace

BENCHMARK(presentOnScreen)->Args({1920, 1080})->Name("full screen 1920x1080 (per frame)");
BENCHMARK(presentOnScreen)->Args({1366, 768})->Name("full screen 1366x768 (per frame)");

BENCHMARK_MAIN();
