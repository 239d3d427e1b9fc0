// The numbers of the chart on screen for the page, which shows them as the
// chart's table: read from the program's own tables while the program waits
// for a key.
#include <emscripten.h>

#include <string>

#include "chart_numbers.h"
#include "windows1252.h"

// The table of chart_numbers.h in UTF-8; empty when no chart is shown.
// Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvelin_chart_numbers() {
    static std::string answer;
    answer = platform::encodeUtf8(chartnumbers::shownTable());
    return answer.c_str();
}
