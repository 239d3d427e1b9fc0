// Outside text made safe for a message (see message_text.h).
#include "message_text.h"

#include <cstdio>

namespace familytools {

std::string escapedText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= ' ' && byte <= '~') {
            out += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        }
    }
    return out;
}

std::string quotedField(std::string_view text) {
    if (text.size() <= SHOWN_FIELD_BYTES) return "'" + escapedText(text) + "'";
    return "'" + escapedText(text.substr(0, SHOWN_FIELD_BYTES)) + "...' (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace familytools
