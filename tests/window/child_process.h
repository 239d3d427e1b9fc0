// A program started by the window driver, with its standard input, output
// and error on pipes. Every wait has a deadline, and a child still running
// when the driver gives up is killed, so a test never hangs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

struct ExitStatus {
    bool exited = false;  // by exit(); otherwise by a signal
    int code = 0;         // exit code or signal number
};

class ChildProcess {
public:
    // `unset` names environment variables the program does not inherit.
    ChildProcess(const std::vector<std::string>& command, const std::filesystem::path& workingDirectory,
                 const std::vector<std::string>& unset = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of standard output without its line end (LF or CR LF);
    // nothing when none arrives in time or the output ends.
    std::optional<std::string> readLine(std::chrono::duration<double> timeout);
    void writeLine(const std::string& line);
    void signal(int number);
    // The end of the process; nothing if it is still running at the deadline.
    std::optional<ExitStatus> waitForExit(std::chrono::duration<double> timeout);
    // Everything written to standard error so far (read once it has ended).
    std::string errorOutput();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int input_ = -1, output_ = -1, error_ = -1;
    std::string pending_;
    std::optional<ExitStatus> status_;
};

}  // namespace window_test
