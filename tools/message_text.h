// Outside text in the tools' messages: every byte that is not printable ASCII
// is shown as \xNN, as torvelin-check shows a record's bytes, so that nothing
// in a file or a name can move the terminal's cursor, change its colours or
// cut a message short; a long field is cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace familytools {

// Fields longer than this are cut in messages.
inline constexpr std::size_t SHOWN_FIELD_BYTES = 40;

// `text` with each byte outside ' ' .. '~' as \xNN.
std::string escapedText(std::string_view text);

// 'text' escaped; beyond SHOWN_FIELD_BYTES cut, with its length:
// 'abc...' (1048576 bytes).
std::string quotedField(std::string_view text);

// A file or folder name: control bytes (also the C1 controls of UTF-8) as
// \xNN, every other byte as it is, so that names in any language read.
std::string escapedName(std::string_view name);

}  // namespace familytools
