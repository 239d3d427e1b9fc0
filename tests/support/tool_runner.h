// Test helpers for the data tools: run a tool's executable and look at the
// folder it worked on. On Windows (under wine) a tool is started with
// CreateProcess, its arguments quoted as its C run time splits them.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

#ifdef _WIN32

// `argument` as one argument of a command line: in quotes, with the
// backslashes before a quote doubled and the quote escaped.
inline std::string quoted(const std::string& argument) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    return out.append(2 * backslashes, '\\') + "\"";
}

// Runs `tool` with `arguments`, standard input from the file `input` (none
// when empty).
inline ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments, const std::string& input = "") {
    ToolRun run;
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) return run;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE in = CreateFileA(input.empty() ? "NUL" : input.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherited,
                            OPEN_EXISTING, 0, nullptr);
    std::string commandLine = quoted(tool);
    for (const std::string& argument : arguments) commandLine += " " + quoted(argument);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    CloseHandle(writeEnd);
    if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
    if (started) {
        std::array<char, 4096> buffer;
        DWORD got = 0;
        while (ReadFile(readEnd, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got > 0) {
            run.output.append(buffer.data(), got);
        }
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) run.exitCode = static_cast<int>(code);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(readEnd);
    // The tools write text: on Windows each line ends in CR LF.
    for (std::size_t at; (at = run.output.find("\r\n")) != std::string::npos;) run.output.erase(at, 1);
    return run;
}

#else

// Runs `tool` with `arguments`, standard input from the file `input` (none
// when empty).
inline ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments, const std::string& input = "") {
    std::string command = "'" + tool + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " < '" + (input.empty() ? std::string("/dev/null") : input) + "' 2>&1";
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
// its allocation instead of growing. A tool still running after a generous
// minute is ended by SIGALRM (exit code -1).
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
        ::alarm(60);  // kept across exec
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

#endif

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

// The seven files of a family, in order.
inline const std::vector<std::string> FAMILY_NAMES = {"torvelin.vs1", "torvelin.vs2", "torvelin.vs3", "torvelin.vs4",
                                                      "torvelin.vs5", "torvelin.vs6", "torvelin.vs7"};

// `lines`, each followed by `end`.
inline std::string joined(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines) text.append(line).append(end);
    return text;
}

}  // namespace tooltest
