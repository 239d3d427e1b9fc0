// The data keeper's builder for the page: a visitor's monthly CSV becomes
// the seven yearly files by the same run, and with the same messages, as
// with torvelin-build.
#include <emscripten.h>

#include <fstream>
#include <iterator>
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
    int code = 1;
    std::ifstream in(monthly, std::ios::binary);
    if (in) {
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        code = familytools::buildFamily(text, source, folder, false, messages, messages);
    } else {
        messages << "torvelin-build: cannot read " << source << "\n";
    }
    answer = std::to_string(code) + "\n" + messages.str();
    return answer.c_str();
}
