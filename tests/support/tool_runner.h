// Test helpers for the data tools: run a tool's executable and look at the
// folder it worked on.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tooltest {

struct ToolRun {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

inline ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments) {
    std::string command = "'" + tool + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs `tool` with standard input from `input` and its address space held
// to `addressSpaceBytes` (RLIMIT_AS): a tool that tries to grab more fails
// its allocation instead of growing.
inline ToolRun runToolWithMemoryLimit(const std::string& tool, const std::vector<std::string>& arguments,
                                      const std::string& input, rlim_t addressSpaceBytes) {
    ToolRun run;
    int output[2];
    if (::pipe(output) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open(input.c_str(), O_RDONLY);
        if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(output[1], 1) < 0 || ::dup2(output[1], 2) < 0) ::_exit(126);
        ::close(output[0]);
        const rlimit limit{addressSpaceBytes, addressSpaceBytes};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
        std::vector<char*> argv = {const_cast<char*>(tool.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    std::array<char, 4096> buffer;
    ssize_t n;
    while ((n = ::read(output[0], buffer.data(), buffer.size())) > 0) run.output.append(buffer.data(), static_cast<std::size_t>(n));
    ::close(output[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The names in `directory`, sorted.
inline std::vector<std::string> entries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tooltest
