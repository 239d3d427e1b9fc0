// The process that shows the run-time error box. It is started with the
// window backend, before the program holds a display connection or a data
// file, and waits for a report. So the box needs nothing of the program's
// when the error comes (a program that has run out of file descriptors
// still gets its box), and the box goes with the program: the process leads
// a process group of its own, which also holds the box (SDL shows it from a
// further child of its own, or runs zenity on Wayland), and ends that whole
// group when the program dies, however it dies.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

class ErrorBoxProcess {
public:
    using ShowBox = void (*)(const std::string& report);
    // Starts the process, which shows a box with `showBox`. Where it cannot
    // be started, show() calls `showBox` in the program itself.
    explicit ErrorBoxProcess(ShowBox showBox);
    // Ends the process, which then has shown nothing.
    ~ErrorBoxProcess();
    ErrorBoxProcess(const ErrorBoxProcess&) = delete;
    ErrorBoxProcess& operator=(const ErrorBoxProcess&) = delete;

    // Shows `report` in the box; returns once the box is dismissed or gone.
    void show(const std::string& report);

private:
    void end();

    ShowBox showBox_;
    pid_t pid_ = -1;
    int reports_ = -1;  // the program's end of the connection to the process
};

}  // namespace platform
