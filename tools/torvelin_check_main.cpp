// torvelin-check: checks the family of yearly data files in a folder the way
// the program will read it.
//   torvelin-check [DIR]      (DIR defaults to the working directory)
// One line per finding, FILE:RECORD:COLUMNS: error|warning: ..., then a
// summary. Exit code 0 clean, 1 warnings only, 2 errors (or bad usage).
#include <iostream>
#include <string>

#include "family_check.h"
#include "message_text.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && std::string(argv[1]).rfind('-', 0) == 0)) {
        std::cerr << "usage: torvelin-check [DIR]\n";
        return 2;
    }
    const std::string directory = argc == 2 ? argv[1] : ".";
    const familytools::FamilyReport report = familytools::checkFamily(directory);
    for (const std::string& line : familytools::reportLines(report)) std::cout << line << "\n";
    std::cout << "torvelin-check: " << familytools::escapedName(directory) << ": " << report.filesFound << " of 7 files, "
              << report.count(familytools::Severity::error) << " errors, "
              << report.count(familytools::Severity::warning) << " warnings\n";
    return report.exitCode();
}
