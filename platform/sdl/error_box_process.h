// The process that shows the run-time error box: the program itself started
// again (a fresh image, spawned, not a copy of the running program with its
// display connection and files) in the box's role, waiting for a report.
// It is started once the window's first picture is up, so that it costs the
// start nothing; an error before that starts it when it comes. So the box
// needs nothing of the program's when the error comes (a program that has run
// out of file descriptors still gets its box), and the box goes with the
// program: the process leads a process group of its own, which also holds the
// box (SDL shows it from a further child of its own, or runs zenity on
// Wayland), and ends that whole group when the program dies, however it dies.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

class ErrorBoxProcess {
public:
    using ShowBox = void (*)(const std::string& report);
    // Where the process cannot be started, show() calls `showBox` in the
    // program itself.
    explicit ErrorBoxProcess(ShowBox showBox) : showBox_(showBox) {}
    // Ends the process, which then has shown nothing.
    ~ErrorBoxProcess();
    ErrorBoxProcess(const ErrorBoxProcess&) = delete;
    ErrorBoxProcess& operator=(const ErrorBoxProcess&) = delete;

    // Starts the process, once.
    void start();
    // Shows `report` in the box; returns once the box is dismissed or gone.
    void show(const std::string& report);

    // Whether this process was started as the box's process (by start()).
    static bool startedAsBox();
    // The box's process: waits for the report, shows it with `showBox` if
    // one comes, and ends.
    [[noreturn]] static void serve(ShowBox showBox);

private:
    void end();

    ShowBox showBox_;
    bool started_ = false;
    pid_t pid_ = -1;
    int reports_ = -1;  // the program's end of the connection to the process
};

}  // namespace platform
