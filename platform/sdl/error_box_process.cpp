#include "error_box_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// In the box's process: the program is gone, so the group goes too.
void endGroup(int) { kill(0, SIGKILL); }

// The box's process: waits for the report, which ends where the program
// closes its end, shows it if there is one, and ends.
[[noreturn]] void serve(int reports, pid_t program, ErrorBoxProcess::ShowBox showBox) {
    struct sigaction onParentDeath {};
    onParentDeath.sa_handler = endGroup;
    sigaction(SIGTERM, &onParentDeath, nullptr);
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &term, nullptr);  // even where the program was started with it blocked
    // The program may have died before this was set.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != program) _exit(0);
    std::string report;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(reports, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) _exit(0);
        report.append(chunk, static_cast<std::size_t>(got));
    }
    if (!report.empty()) showBox(report);
    // No exit handlers: they belong to the program.
    _exit(0);
}

void reap(pid_t pid) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

ErrorBoxProcess::ErrorBoxProcess(ShowBox showBox) : showBox_(showBox) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    const pid_t program = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        setpgid(0, 0);
        serve(ends[1], program, showBox);
    }
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return;
    }
    setpgid(pid, pid);  // also here, so that the group exists whichever runs first
    pid_ = pid;
    reports_ = ends[0];
}

ErrorBoxProcess::~ErrorBoxProcess() { end(); }

void ErrorBoxProcess::end() {
    if (pid_ < 0) return;
    close(reports_);
    reports_ = -1;
    reap(pid_);
    pid_ = -1;
}

void ErrorBoxProcess::show(const std::string& report) {
    bool handedOver = pid_ >= 0;
    for (std::size_t sent = 0; handedOver && sent < report.size();) {
        // MSG_NOSIGNAL: a process that is gone must not end the program here.
        const ssize_t n = send(reports_, report.data() + sent, report.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) handedOver = false;
        else sent += static_cast<std::size_t>(n);
    }
    // Closing the program's end tells the process the report is whole; it
    // ends when the box is dismissed.
    end();
    if (!handedOver) showBox_(report);
}

}  // namespace platform
