// A captured picture of a window in RGB, as the window tests compare it,
// written to and read from binary PPM, and a wait for a picture that passes.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "palette.h"

namespace window_test {

using Seconds = std::chrono::duration<double>;

struct Image {
    int width = 0, height = 0;
    std::vector<platform::Rgb> pixels;

    const platform::Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

bool operator==(const platform::Rgb& a, const platform::Rgb& b);
std::string describe(const platform::Rgb& colour);

// Writes an image as binary PPM, for looking at a failure.
void savePpm(const Image& image, const std::filesystem::path& file);
// An image from binary PPM bytes with 255 as maximum; an empty image when
// the bytes are not such a PPM.
Image parsePpm(const std::string& bytes);

// Captures with `capture` until `accept` holds for the image; the last image
// and false after `timeout`. An empty image (width 0) is never accepted.
bool waitForImage(const std::function<Image()>& capture, const std::function<bool(const Image&)>& accept,
                  Seconds timeout, Image& last);

}  // namespace window_test
