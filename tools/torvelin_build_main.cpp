// torvelin-build: builds the seven yearly data files torvelin.vs1 .. vs7 from
// a CSV of monthly records.
//   torvelin-build [--force] MONTHLY.csv DIR      (MONTHLY "-" reads stdin)
// Nothing is written when any line or value is wrong, or when the input is
// larger than monthly records can be; existing family files are kept unless
// --force. Exit code 0 when written, 1 otherwise.
#include <iostream>
#include <string>
#include <vector>

#include "family_build.h"

namespace {

constexpr const char* USAGE = "usage: torvelin-build [--force] MONTHLY.csv DIR\n";

}  // namespace

int main(int argc, char** argv) {
    bool force = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--force") {
            force = true;
        } else if (argument == "--help" || argument == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (argument.size() > 1 && argument[0] == '-') {
            std::cerr << "torvelin-build: unknown option " << argument << "\n" << USAGE;
            return 1;
        } else {
            paths.push_back(argument);
        }
    }
    if (paths.size() != 2) {
        std::cerr << USAGE;
        return 1;
    }

    const std::string source = paths[0] == "-" ? "standard input" : paths[0];
    return familytools::buildFamily(paths[0], source, paths[1], force, std::cout, std::cerr);
}
