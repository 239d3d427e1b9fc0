#include "browser_keys.h"

#include <array>
#include <utility>

#include "windows1252.h"

namespace platform {

namespace {

// The KeyboardEvent names of the keys that give codes. The keypad's keys
// arrive under these names too (its digits as characters with NumLock on,
// as the navigation keys with it off), so no keypad key is named here.
constexpr std::array<std::pair<std::string_view, Key>, 26> NAMED_KEYS = {{
    {"Enter", Key::Enter},       {"Escape", Key::Escape},     {"Backspace", Key::Backspace},
    {"Tab", Key::Tab},           {"ArrowUp", Key::Up},        {"ArrowDown", Key::Down},
    {"ArrowLeft", Key::Left},    {"ArrowRight", Key::Right},  {"Home", Key::Home},
    {"End", Key::End},           {"PageUp", Key::PageUp},     {"PageDown", Key::PageDown},
    {"Insert", Key::Insert},     {"Delete", Key::Delete},     {"F1", Key::F1},
    {"F2", Key::F2},             {"F3", Key::F3},             {"F4", Key::F4},
    {"F5", Key::F5},             {"F6", Key::F6},             {"F7", Key::F7},
    {"F8", Key::F8},             {"F9", Key::F9},             {"F10", Key::F10},
    {"F11", Key::F11},           {"F12", Key::F12},
}};

}  // namespace

PcKeyCodes browserKeyCodes(std::string_view key, Modifiers modifiers) {
    // The page's keys already follow NumLock; the shared rules must not
    // turn them into the navigation keys again.
    modifiers.numLock = true;
    for (const auto& [name, named] : NAMED_KEYS)
        if (name == key) return pcKeyCodes(named, modifiers);

    const std::u32string characters = decodeUtf8(key);
    if (characters.size() != 1) return {};  // a name of a key that types nothing
    const char32_t character = characters.front();
    const char32_t lower = character >= U'A' && character <= U'Z' ? character - U'A' + U'a' : character;
    if (lower >= U'a' && lower <= U'z' && modifiers.ctrl && !modifiers.alt)
        return pcKeyCodes(static_cast<Key>(static_cast<int>(Key::LetterA) + static_cast<int>(lower - U'a')), modifiers);
    const auto byte = typedCharacter(character);
    if (!byte) return {};
    return {1, {*byte, 0}};
}

}  // namespace platform
