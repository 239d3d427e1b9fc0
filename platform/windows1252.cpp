/*
 * Converts text between Windows-1252 bytes, Unicode code points and UTF-8. One table serves both
 * directions: fromWindows1252 indexes it and toWindows1252 searches it, so a change to an entry
 * alters both. encodeUtf8 builds on fromWindows1252, while decodeUtf8 uses no table and can yield
 * code points that have no Windows-1252 byte. No state is kept between calls.
 */
#include "windows1252.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// Unicode code points of the bytes 0x80..0x9F (0: no character); every other
// byte is the code point of the same value.
constexpr std::array<char32_t, 32> HIGH_CONTROLS = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

}  // namespace

char32_t fromWindows1252(std::uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) return HIGH_CONTROLS[byte - 0x80];
    return byte;
}

std::optional<std::uint8_t> toWindows1252(char32_t code) {
    // This test must come before the search: 0 fills the gaps in the table, so a search for code 0
    // would stop at the gap for 0x81.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<std::uint8_t>(code);
    const auto* found = std::find(HIGH_CONTROLS.begin(), HIGH_CONTROLS.end(), code);
    if (found == HIGH_CONTROLS.end()) return std::nullopt;
    return static_cast<std::uint8_t>(0x80 + (found - HIGH_CONTROLS.begin()));
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string codes;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length;) {
        const unsigned lead = bytes[i];
        int extra = -1;  // continuation bytes; -1: not a lead byte
        char32_t code = lead;
        if (lead < 0x80) {
            extra = 0;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3;
            code = lead & 0x07;
        }
        // The length is checked before a continuation byte is read. A byte that left extra at -1
        // fails here too, so SHORTEST is not indexed with -1.
        bool valid = extra >= 0 && i + extra < length;
        for (int k = 1; valid && k <= extra; ++k) {
            valid = (bytes[i + k] & 0xC0) == 0x80;
            // The bytes E2 82 AC start as 0x2, become 0x82 and end as 0x20AC.
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // A longer sequence than its character needs, a surrogate half or a
        // code point beyond Unicode is no valid sequence either.
        constexpr char32_t SHORTEST[] = {0, 0x80, 0x800, 0x10000};
        if (valid && (code < SHORTEST[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)) valid = false;
        if (!valid) {
            codes.push_back(lead);
            // Just the lead is consumed, so the bytes after it are tried afresh: E2 41 gives 0xE2,
            // then 0x41.
            ++i;
        } else {
            codes.push_back(code);
            i += 1 + extra;
        }
    }
    return codes;
}

std::string encodeUtf8(std::string_view windows1252) {
    std::string text;
    for (const char c : windows1252) {
        const char32_t code = fromWindows1252(static_cast<std::uint8_t>(c));
        // Byte 0 also maps to 0, so a NUL in the text is dropped like an unassigned byte.
        if (code == 0) continue;
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // Three bytes are enough, as the largest code in the table is 0x2122.
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

}  // namespace platform
