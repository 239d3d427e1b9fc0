// The data keeper's checker for the page: a family the visitor opens is
// checked by the same rules as with torvelin-check before the program runs
// on it.
#include <emscripten.h>

#include <string>

#include "family_check.h"

// Checks the family in `folder`. The answer: the checker's exit code (0
// clean, 1 warnings only, 2 errors) on the first line, then one finding per
// line. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvelin_check_family(const char* folder) {
    static std::string answer;
    const familytools::FamilyReport report = familytools::checkFamily(folder);
    answer = std::to_string(report.exitCode()) + "\n";
    for (const familytools::Finding& finding : report.findings) answer += familytools::formatFinding(finding) + "\n";
    return answer.c_str();
}
