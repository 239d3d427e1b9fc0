// Key presses in the page (a KeyboardEvent's key value and its modifiers) to
// the PC codes the program reads: named keys, control characters, typed
// characters in Windows-1252, and the presses that type nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser_keys.h"

namespace {

using platform::Modifiers;

constexpr Modifiers NONE{};
constexpr Modifiers SHIFT{true, false, false, false};
constexpr Modifiers CTRL{false, true, false, false};
constexpr Modifiers ALT{false, false, true, false};
constexpr Modifiers CTRL_SHIFT{true, true, false, false};
constexpr Modifiers CTRL_ALT{false, true, true, false};  // AltGr on Windows

struct PageKeyCase {
    const char* key;  // as KeyboardEvent.key has it, UTF-8
    Modifiers modifiers;
    std::vector<int> codes;
};

const std::vector<PageKeyCase> CASES = {
    {"ArrowUp", NONE, {0, 72}},
    {"ArrowDown", SHIFT, {0, 80}},
    {"ArrowLeft", CTRL, {0, 115}},
    {"ArrowRight", ALT, {0, 157}},
    {"Home", NONE, {0, 71}},
    {"PageDown", NONE, {0, 81}},
    {"Delete", NONE, {0, 83}},
    {"F1", NONE, {0, 59}},
    {"F4", ALT, {0, 107}},
    {"F11", NONE, {0, 133}},
    {"Enter", NONE, {13}},
    {"Escape", NONE, {27}},
    {"Backspace", NONE, {8}},
    {"Tab", NONE, {9}},
    {" ", NONE, {32}},
    {"a", NONE, {97}},
    {"A", SHIFT, {65}},
    {"8", NONE, {56}},  // a keypad digit with NumLock on
    {"a", CTRL, {1}},
    {"Z", CTRL_SHIFT, {26}},
    {"\xC3\xA4", NONE, {0xE4}},       // ä
    {"\xC3\x9F", NONE, {0xDF}},       // ß
    {"\xE2\x82\xAC", CTRL_ALT, {0x80}},  // €, typed with AltGr
    {"Shift", SHIFT, {}},
    {"Control", CTRL, {}},
    {"Dead", NONE, {}},
    {"Unidentified", NONE, {}},
    {"\xE2\x86\x92", NONE, {}},        // → is not in Windows-1252
    {"\xF0\x9F\x98\x80", NONE, {}},    // an emoji
};

TEST(BrowserKeys, PageKeyValuesGiveThePcCodes) {
    for (const PageKeyCase& c : CASES) {
        const platform::PcKeyCodes codes = platform::browserKeyCodes(c.key, c.modifiers);
        const std::vector<int> got(codes.bytes.begin(), codes.bytes.begin() + codes.count);
        EXPECT_EQ(got, c.codes) << "key \"" << c.key << "\" shift " << c.modifiers.shift << " ctrl "
                                << c.modifiers.ctrl << " alt " << c.modifiers.alt;
    }
}

}  // namespace
