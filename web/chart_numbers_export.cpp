// The numbers of the chart on screen for the page, which shows them as the
// chart's table: read from the program's own tables while the program waits
// for a key.
#include <emscripten.h>

#include <string>

#include "chart_numbers.h"
#include "windows1252.h"

// The menu item of the chart on screen on the first line, then its table
// (chart_numbers.h) in UTF-8; empty when no chart is shown. Valid until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvelin_chart_numbers() {
    static std::string answer;
    const std::string table = chartnumbers::shownTable();
    answer = table.empty() ? std::string() : std::to_string(chartnumbers::shownItem()) + "\n" + platform::encodeUtf8(table);
    return answer.c_str();
}
