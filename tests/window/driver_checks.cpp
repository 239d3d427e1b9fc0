#include "driver_checks.h"

#include <fstream>
#include <iterator>

#include "palette.h"

namespace window_test {

void check(bool condition, const std::string& what) {
    if (!condition) throw Failure(what);
}

Image imageOf(const platform::Canvas::Pixels& pixels) {
    Image image{platform::WIDTH, platform::HEIGHT, {}};
    image.pixels.reserve(pixels.size());
    for (const auto index : pixels) image.pixels.push_back(platform::PALETTE[index % 16]);
    return image;
}

std::string firstDifference(const Image& expected, const Image& actual) {
    if (expected.width != actual.width || expected.height != actual.height)
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + " instead of " +
               std::to_string(expected.width) + "x" + std::to_string(expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (!(expected.at(x, y) == actual.at(x, y)))
                return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " + describe(actual.at(x, y)) +
                       " instead of " + describe(expected.at(x, y));
    return {};
}

std::string describeMismatch(const Image& image, const std::vector<PixelCheck>& checks) {
    for (const auto& c : checks) {
        if (c.x >= image.width || c.y >= image.height) return "no pixel (" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
        if (!(image.at(c.x, c.y) == c.colour))
            return "pixel (" + std::to_string(c.x) + "," + std::to_string(c.y) + ") is " + describe(image.at(c.x, c.y)) +
                   " instead of " + describe(c.colour);
    }
    return {};
}

void expectView(const Capture& capture, const std::function<std::string(const Image&)>& mismatch,
                const std::string& when, const std::string& shotName) {
    Image last;
    if (waitForImage(capture, [&](const Image& image) { return mismatch(image).empty(); }, Seconds(10), last))
        return;
    savePpm(last, shotName + ".ppm");
    throw Failure(when + ": " + mismatch(last) + " (capture in " + shotName + ".ppm)");
}

void expectView(XSession& x, Window window, const std::function<std::string(const Image&)>& mismatch,
                const std::string& when, const std::string& shotName) {
    expectView([&] { return x.capture(window); }, mismatch, when, shotName);
}

void expectPixels(const Capture& capture, const std::vector<PixelCheck>& checks, const std::string& when,
                  const std::string& shotName) {
    expectView(capture, [&](const Image& image) { return describeMismatch(image, checks); }, when, shotName);
}

void expectPixels(XSession& x, Window window, const std::vector<PixelCheck>& checks, const std::string& when,
                  const std::string& shotName) {
    expectPixels([&] { return x.capture(window); }, checks, when, shotName);
}

void expectLine(ChildProcess& echo, const std::string& expected, const std::string& after) {
    const auto line = echo.readLine(Seconds(5));
    check(line.has_value(), after + ": the program reported no key (expected \"" + expected + "\")");
    check(*line == expected, after + ": the program read \"" + *line + "\" instead of \"" + expected + "\"");
}

platform::Canvas::Pixels loadCanvas(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    platform::Canvas::Pixels pixels{};
    check(bytes.size() == pixels.size(), "the canvas file " + file.string() + " has " + std::to_string(bytes.size()) +
                                             " bytes");
    std::copy(bytes.begin(), bytes.end(), pixels.begin());
    return pixels;
}

}  // namespace window_test
