// The program's text is Windows-1252 bytes. These conversions serve the
// backends (typed text in, window titles out) and the glyph generator (which
// character each byte shows).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character of a byte; 0 for the five bytes the code page leaves
// unassigned. Control bytes give themselves.
char32_t fromWindows1252(std::uint8_t byte);

// The byte of a Unicode character; none when the code page lacks it.
std::optional<std::uint8_t> toWindows1252(char32_t code);

// The code points of a UTF-8 text. A byte that does not start a valid
// sequence stands for itself (Latin-1), so a stray byte is not lost.
std::u32string decodeUtf8(std::string_view text);

// Windows-1252 text as UTF-8; unassigned bytes are left out.
std::string encodeUtf8(std::string_view windows1252);

}  // namespace platform
