// The program in a web page: the browser backend, and the data keeper's
// checker for a family the visitor opens. The program ends through exit(),
// which the page sees (a return from main after the program was suspended
// waiting for a key would not be reported to it).
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "browser_backend.h"
#include "family_check.h"
#include "torvelin.h"

// Checks the family in `folder` with the checker's rules. The answer: the
// checker's exit code (0 clean, 1 warnings, 2 errors) on the first line, then
// one finding per line. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvelin_check_family(const char* folder) {
    static std::string answer;
    const familytools::FamilyReport report = familytools::checkFamily(folder);
    answer = std::to_string(report.exitCode()) + "\n";
    for (const familytools::Finding& finding : report.findings) answer += familytools::formatFinding(finding) + "\n";
    return answer.c_str();
}

int main() {
    static platform::BrowserBackend page;
    platform::installBackend(&page);
    std::exit(TORVELIN::run());
}
