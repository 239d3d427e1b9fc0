// Outside text made safe for a message (see message_text.h).
#include "message_text.h"

#include <cstdio>

namespace familytools {

namespace {

void appendEscape(std::string& out, unsigned char byte) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    out += escape;
}

}  // namespace

std::string escapedText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= ' ' && byte <= '~') {
            out += c;
        } else {
            appendEscape(out, byte);
        }
    }
    return out;
}

std::string escapedName(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const bool c1 = byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (byte < ' ' || byte == 0x7F) {
            appendEscape(out, byte);
        } else if (c1) {
            appendEscape(out, byte);
            appendEscape(out, static_cast<unsigned char>(name[++i]));
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string quotedField(std::string_view text) {
    // Appended, not "'" + ...: GCC 12 warns falsely of that in optimized builds.
    std::string quoted(1, '\'');
    if (text.size() <= SHOWN_FIELD_BYTES) return quoted.append(escapedText(text)).append(1, '\'');
    return quoted.append(escapedText(text.substr(0, SHOWN_FIELD_BYTES)))
        .append("...' (")
        .append(std::to_string(text.size()))
        .append(" bytes)");
}

}  // namespace familytools
