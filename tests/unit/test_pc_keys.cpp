// Key presses to PC codes, the one translation every backend uses: the
// codes of the PC keyboard convention for keys without a character, the
// control characters, the keypad with and without NumLock, and typed text.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "pc_keys.h"

namespace {

using platform::Key;
using platform::Modifiers;

constexpr Modifiers NONE{};
constexpr Modifiers SHIFT{true, false, false, false};
constexpr Modifiers CTRL{false, true, false, false};
constexpr Modifiers ALT{false, false, true, false};
constexpr Modifiers CTRL_ALT{false, true, true, false};
constexpr Modifiers SHIFT_CTRL{true, true, false, false};
constexpr Modifiers NUMLOCK{false, false, false, true};

struct KeyCase {
    const char* what;
    Key key;
    Modifiers modifiers;
    std::vector<int> codes;  // what the key buffer receives
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.what; }

Key letter(char c) { return static_cast<Key>(static_cast<int>(Key::LetterA) + (c - 'a')); }

const std::vector<KeyCase> keyCases = {
    {"Enter", Key::Enter, NONE, {13}},
    {"keypad Enter, also with NumLock", Key::KeypadEnter, NUMLOCK, {13}},
    {"Esc", Key::Escape, NONE, {27}},
    {"Esc with Shift", Key::Escape, SHIFT, {27}},
    {"Backspace", Key::Backspace, NONE, {8}},
    {"Tab", Key::Tab, CTRL, {9}},
    {"Up", Key::Up, NONE, {0, 72}},
    {"Down", Key::Down, NONE, {0, 80}},
    {"Left", Key::Left, NONE, {0, 75}},
    {"Right", Key::Right, NONE, {0, 77}},
    {"Shift+Up gives the plain arrow", Key::Up, SHIFT, {0, 72}},
    {"Shift+End gives the plain key", Key::End, SHIFT, {0, 79}},
    {"Ctrl+Up", Key::Up, CTRL, {0, 141}},
    {"Ctrl+Down", Key::Down, CTRL, {0, 145}},
    {"Ctrl+Left", Key::Left, CTRL, {0, 115}},
    {"Ctrl+Right", Key::Right, CTRL, {0, 116}},
    {"Alt+Up", Key::Up, ALT, {0, 152}},
    {"Alt+Down", Key::Down, ALT, {0, 160}},
    {"Alt+Left", Key::Left, ALT, {0, 155}},
    {"Alt+Right", Key::Right, ALT, {0, 157}},
    {"Alt wins over Ctrl", Key::Right, CTRL_ALT, {0, 157}},
    {"Ctrl wins over Shift", Key::Home, SHIFT_CTRL, {0, 119}},
    {"Home", Key::Home, NONE, {0, 71}},
    {"End", Key::End, NONE, {0, 79}},
    {"Page Up", Key::PageUp, NONE, {0, 73}},
    {"Page Down", Key::PageDown, NONE, {0, 81}},
    {"Ctrl+Page Up", Key::PageUp, CTRL, {0, 132}},
    {"Ctrl+Page Down", Key::PageDown, CTRL, {0, 118}},
    {"Ctrl+End", Key::End, CTRL, {0, 117}},
    {"Alt+Home", Key::Home, ALT, {0, 151}},
    {"Insert", Key::Insert, NONE, {0, 82}},
    {"Delete", Key::Delete, NONE, {0, 83}},
    {"Ctrl+Insert", Key::Insert, CTRL, {0, 146}},
    {"Alt+Delete", Key::Delete, ALT, {0, 163}},
    {"F1", Key::F1, NONE, {0, 59}},
    {"F10", Key::F10, NONE, {0, 68}},
    {"Shift+F1", Key::F1, SHIFT, {0, 84}},
    {"Ctrl+F1", Key::F1, CTRL, {0, 94}},
    {"Alt+F1", Key::F1, ALT, {0, 104}},
    {"Alt+F4", Key::F4, ALT, {0, 107}},
    {"Shift+F10", Key::F10, SHIFT, {0, 93}},
    {"F11", Key::F11, NONE, {0, 133}},
    {"F12", Key::F12, NONE, {0, 134}},
    {"Shift+F11", Key::F11, SHIFT, {0, 135}},
    {"Ctrl+F12", Key::F12, CTRL, {0, 138}},
    {"Alt+F12", Key::F12, ALT, {0, 140}},
    {"Ctrl+A", letter('a'), CTRL, {1}},
    {"Ctrl+Z", letter('z'), CTRL, {26}},
    {"Ctrl+Shift+C", letter('c'), SHIFT_CTRL, {3}},
    {"Ctrl+Alt+A types nothing from the key", letter('a'), CTRL_ALT, {}},
    {"a letter alone comes as text, not from the key", letter('q'), NONE, {}},
    {"Alt+letter comes as text", letter('x'), ALT, {}},
    {"keypad 8 without NumLock is Up", Key::Keypad8, NONE, {0, 72}},
    {"keypad 2 without NumLock is Down", Key::Keypad2, NONE, {0, 80}},
    {"keypad 4 without NumLock is Left", Key::Keypad4, NONE, {0, 75}},
    {"keypad 6 without NumLock is Right", Key::Keypad6, NONE, {0, 77}},
    {"keypad 7 without NumLock is Home", Key::Keypad7, NONE, {0, 71}},
    {"keypad 1 without NumLock is End", Key::Keypad1, NONE, {0, 79}},
    {"keypad 9 without NumLock is Page Up", Key::Keypad9, NONE, {0, 73}},
    {"keypad 3 without NumLock is Page Down", Key::Keypad3, NONE, {0, 81}},
    {"keypad 0 without NumLock is Insert", Key::Keypad0, NONE, {0, 82}},
    {"keypad period without NumLock is Delete", Key::KeypadPeriod, NONE, {0, 83}},
    {"Ctrl+keypad 8 without NumLock is Ctrl+Up", Key::Keypad8, CTRL, {0, 141}},
    {"keypad 5 without NumLock gives nothing", Key::Keypad5, NONE, {}},
    {"keypad 8 with NumLock comes as text", Key::Keypad8, NUMLOCK, {}},
    {"an unknown key gives nothing", Key::Other, CTRL, {}},
};

class PcKeyCase : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PcKeyCase, PutsTheCodesOfThePcConvention) {
    const KeyCase& c = GetParam();
    const platform::PcKeyCodes codes = platform::pcKeyCodes(c.key, c.modifiers);
    std::vector<int> got(codes.bytes.begin(), codes.bytes.end());
    got.resize(codes.count);
    EXPECT_EQ(got, c.codes) << c.what;
}

std::string caseName(const ::testing::TestParamInfo<KeyCase>& info) {
    std::string name;
    for (const char* p = info.param.what; *p != '\0'; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Keys, PcKeyCase, ::testing::ValuesIn(keyCases), caseName);

TEST(TypedCharacter, GivesTheWindows1252ByteOfPrintableCharacters) {
    struct Typed {
        char32_t code;
        int byte;  // -1: nothing typed
    };
    const std::vector<Typed> cases = {
        {U'a', 'a'},     {U'Z', 'Z'},     {U' ', ' '},      {U'~', '~'},      {U'\u00E4', 0xE4}, {U'\u00DF', 0xDF},
        {U'\u00FF', 0xFF}, {U'\u20AC', 0x80}, {U'\u0178', 0x9F}, {U'\u2122', 0x99}, {U'\r', -1},       {U'\x1B', -1},
        {U'\x7F', -1},   {U'\u0085', -1}, {U'\u0100', -1},  {U'\u4E2D', -1},  {U'\U0001F600', -1},
    };
    for (const Typed& t : cases) {
        const auto byte = platform::typedCharacter(t.code);
        EXPECT_EQ(byte ? int{*byte} : -1, t.byte) << "U+" << std::hex << static_cast<unsigned>(t.code);
    }
}

}  // namespace
