// The PNG writer on a device that takes no bytes: the failed write is
// reported, and nothing of the writer is left behind (the sanitized run
// checks for leaks).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "png_writer.h"

namespace {

TEST(PngWriter, AWriteThatFailsIsReported) {
    const std::filesystem::path full = "/dev/full";
    if (!std::filesystem::exists(full)) GTEST_SKIP() << "no " << full << " here";
    // Noise, which compresses too little to fit the file's buffer, so that
    // the writer fails in the middle of its rows.
    auto pixels = std::make_unique<platform::Canvas::Pixels>();
    std::mt19937 random(1);
    for (auto& pixel : *pixels) pixel = static_cast<std::uint8_t>(random() % 16);
    EXPECT_FALSE(platform::writePng(*pixels, full));
}

}  // namespace
