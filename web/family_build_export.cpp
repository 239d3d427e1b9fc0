// The data keeper's builder for the page: a visitor's monthly CSV becomes
// the seven yearly files by the same run, and with the same messages, as
// with torvelin-build.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "family_build.h"

// Builds the family in `folder` from the monthly CSV in the file `monthly`,
// which the messages call `source` (the visitor's own name for it). The
// answer's first line holds the builder's exit code (0 written, 1 not), the
// builder's messages follow, as torvelin-build prints them. Valid until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvelin_build_family(const char* monthly, const char* source,
                                                                  const char* folder) {
    static std::string answer;
    std::ostringstream messages;
    const int code = familytools::buildFamily(monthly, source, folder, false, messages, messages);
    answer = std::to_string(code) + "\n" + messages.str();
    return answer.c_str();
}
