// torvelin-build: builds the seven yearly data files torvelin.vs1 .. vs7 from
// a CSV of monthly records.
//   torvelin-build [--force] MONTHLY.csv DIR      (MONTHLY "-" reads stdin)
// Nothing is written when any line or value is wrong; existing family files
// are kept unless --force. Exit code 0 when written, 1 otherwise.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "family_build.h"

namespace {

constexpr const char* USAGE = "usage: torvelin-build [--force] MONTHLY.csv DIR\n";

bool readAll(const std::string& source, std::string& text) {
    if (source == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    // A folder opens as a stream on Linux and reads as nothing.
    std::error_code ignored;
    if (std::filesystem::is_directory(source, ignored)) return false;
    std::ifstream in(source, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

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

    std::string text;
    if (!readAll(paths[0], text)) {
        std::cerr << "torvelin-build: cannot read " << paths[0] << "\n";
        return 1;
    }
    return familytools::buildFamily(text, paths[0], paths[1], force, std::cout, std::cerr);
}
