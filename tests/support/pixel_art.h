// Small expected images written as text, for rasterizer tests: one hex digit
// per pixel (the palette index it must have), '.' for a pixel the drawing
// must leave as it was. Every pixel outside the image must stay as it was
// too. A mismatch names the first wrong pixel and writes both pictures as PNG
// into the folder failed-pictures of the working directory (the build
// folder under ctest), never into the temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "canvas.h"
#include "png_writer.h"

namespace testing_support {

using Pixels = platform::Canvas::Pixels;

struct PixelArt {
    int x = 0, y = 0;               // canvas position of the first row's first character
    std::vector<std::string> rows;  // hex digit: that palette index; '.': unchanged
};

// `before` with the art's digits painted over it.
inline Pixels paintArt(const Pixels& before, const PixelArt& art) {
    Pixels expected = before;
    for (std::size_t row = 0; row < art.rows.size(); ++row) {
        for (std::size_t col = 0; col < art.rows[row].size(); ++col) {
            const char c = art.rows[row][col];
            if (c == '.') continue;
            const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
            expected[(art.y + static_cast<int>(row)) * platform::WIDTH + art.x + static_cast<int>(col)] =
                static_cast<std::uint8_t>(value);
        }
    }
    return expected;
}

// Writes failed-pictures/<name>-expected.png and -actual.png (the name's
// other characters than letters and digits become '_') and returns
// "failed-pictures/<name>-*.png" for the failure message.
inline std::string savePictures(const Pixels& actual, const Pixels& expected, std::string name) {
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    const std::filesystem::path folder = "failed-pictures";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    platform::writePng(expected, folder / (name + "-expected.png"));
    platform::writePng(actual, folder / (name + "-actual.png"));
    return "failed-pictures/" + name + "-*.png";
}

// Success when every pixel of `actual` equals `expected`; otherwise the first
// wrong pixel, and both pictures saved.
inline ::testing::AssertionResult samePixels(const Pixels& actual, const Pixels& expected, const std::string& name) {
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i]) continue;
        return ::testing::AssertionFailure()
               << "first wrong pixel at (" << i % platform::WIDTH << "," << i / platform::WIDTH << "): "
               << int{actual[i]} << " instead of " << int{expected[i]} << "; pictures in "
               << savePictures(actual, expected, name);
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult matchesArt(const Pixels& actual, const Pixels& before, const PixelArt& art,
                                             const std::string& name) {
    return samePixels(actual, paintArt(before, art), name);
}

// A named drawing on a canvas whose pixels all hold UNTOUCHED beforehand, and
// the art it must produce.
inline constexpr std::uint8_t UNTOUCHED = 2;
struct ArtCase {
    const char* name;
    std::function<void(platform::Canvas&)> draw;
    PixelArt expected;
};

// Test listings name a case by its name.
inline void PrintTo(const ArtCase& artCase, std::ostream* out) { *out << artCase.name; }

inline ::testing::AssertionResult drawsArt(const ArtCase& artCase) {
    platform::Canvas canvas;
    canvas.reset();
    canvas.pixels.fill(UNTOUCHED);
    const Pixels before = canvas.pixels;
    artCase.draw(canvas);
    return matchesArt(canvas.pixels, before, artCase.expected, artCase.name);
}

// The case's name as a test name (letters and digits only).
inline std::string artCaseName(const ::testing::TestParamInfo<ArtCase>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace testing_support
