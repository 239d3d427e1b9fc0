// Shared checks for the scenario tests of the fixed charts (measurement
// programme, tree heights): palette entries, a data-file family for start-up,
// reference renderings of texts and pixel comparisons within a box.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "chart_pictures.h"
#include "fixtures.h"
#include "scenario.h"
#include "untjaar0.h"

namespace static_charts {

using testing_support::Frame;

// Palette entries the named colours show as.
inline constexpr std::uint8_t BLUE = 1, RED = 4, GREY = 7, YELLOW = 14;

// A scratch folder with a valid family of data files; the fixed charts read
// none of it, the program needs it to start.
class FamilyFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new testing_support::ScratchFolder;
        testing_support::writeFamily(folder->path(), 58, [](int, int year) {
            testing_support::YearRecord r;
            r.precipitation = 700 + year % 50;
            r.drains = {300, 250, 200, 150};
            return r;
        });
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    static testing_support::RunResult run(const testing_support::Script& script) {
        return testing_support::runProgram(folder->path(), script);
    }

    static inline testing_support::ScratchFolder* folder = nullptr;
};

struct PlacedText {
    int x, y;
    std::string_view text;
};

using chart_pictures::Box;

// What the texts look like drawn at size 2 in `colour` on an otherwise empty
// (entry 0) canvas.
inline Frame referenceText(const std::vector<PlacedText>& texts, std::uint8_t colour) {
    chart_pictures::Reference reference(0);
    for (const PlacedText& t : texts) reference.text(t.x, t.y, 2, colour, t.text);
    return reference.pixels();
}

// Inside `box`, the pixels of `colour` in `frame` are exactly those of
// `colour` in `reference`.
inline ::testing::AssertionResult sameColourPixels(const Frame& frame, const Frame& reference, Box box,
                                                   std::uint8_t colour) {
    int referenceCount = 0;
    for (int y = box.y1; y <= box.y2; ++y)
        for (int x = box.x1; x <= box.x2; ++x) {
            const bool want = testing_support::pixel(reference, x, y) == colour;
            const bool have = testing_support::pixel(frame, x, y) == colour;
            referenceCount += want;
            if (want != have)
                return ::testing::AssertionFailure()
                       << "at (" << x << ", " << y << ") expected " << (want ? "" : "no ") << "pixel of colour "
                       << int{colour} << ", found " << int{testing_support::pixel(frame, x, y)};
        }
    if (referenceCount == 0) return ::testing::AssertionFailure() << "the reference has no pixel in the box";
    return ::testing::AssertionSuccess();
}

// The open data file as the program holds it: descriptor, option and the
// read position.
struct FileState {
    int descriptor;
    std::int16_t option;
    off_t position;
    bool operator==(const FileState&) const = default;
};

inline FileState fileState() {
    const int fd = UNTJAAR0::F.descriptor;
    return {fd, UNTJAAR0::F.option, fd >= 0 ? ::lseek(fd, 0, SEEK_CUR) : off_t{-1}};
}

}  // namespace static_charts
