// The data keeper's checker for the page: a family the visitor opens is
// checked by the same rules as with torvelin-check before the program runs
// on it; and the limits of the keeper's tools, which the page keeps too.
#include <emscripten.h>

#include <string>

#include "family_check.h"
#include "family_limits.h"

// Checks the family in `folder`. The answer's first line holds the checker's
// exit code (0 clean, 1 warnings only, 2 errors), the files found, the errors
// and the warnings; torvelin-check's report lines follow, one a line: the
// findings in its order, with each file's count of those not listed. Valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvelin_check_family(const char* folder) {
    using familytools::Severity;
    static std::string answer;
    const familytools::FamilyReport report = familytools::checkFamily(folder);
    answer = std::to_string(report.exitCode()) + " " + std::to_string(report.filesFound) + " " +
             std::to_string(report.count(Severity::error)) + " " + std::to_string(report.count(Severity::warning)) + "\n";
    for (const std::string& line : familytools::reportLines(report)) answer += line + "\n";
    return answer.c_str();
}

// The limits the page applies before it hands files to the checker or the
// builder, as JSON: the largest family file the checker reads, the largest
// monthly record the builder reads, and the lines listed per list.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvelin_limits() {
    static const std::string limits = "{\"familyFileBytes\":" + std::to_string(familytools::MAX_FILE_BYTES) +
                                      ",\"monthlyBytes\":" + std::to_string(familytools::MAX_MONTHLY_BYTES) +
                                      ",\"listedPerList\":" + std::to_string(familytools::LISTED_PER_FILE) + "}";
    return limits.c_str();
}
