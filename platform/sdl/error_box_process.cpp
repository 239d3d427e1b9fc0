#include "error_box_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// The box's process is the program started with the program's process id
// in this environment variable and the report's connection as descriptor
// REPORTS. (Not in its arguments: a program whose main reads arguments of
// its own, as the tests' do, hands runOnWindow only the rest.)
constexpr const char* BOX_VARIABLE = "TORVELIN_ERROR_BOX_OF";
constexpr int REPORTS = 3;

// In the box's process: the program is gone, so the group goes too.
void endGroup(int) { kill(0, SIGKILL); }

void reap(pid_t pid) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool ErrorBoxProcess::startedAsBox() { return std::getenv(BOX_VARIABLE) != nullptr; }

void ErrorBoxProcess::serve(ShowBox showBox) {
    const pid_t program = static_cast<pid_t>(std::atol(std::getenv(BOX_VARIABLE)));
    // Nothing the box starts is a box's process.
    unsetenv(BOX_VARIABLE);
    // Nothing of whoever started it but the report's connection.
    close_range(REPORTS + 1, ~0U, 0);
    struct sigaction onParentDeath {};
    onParentDeath.sa_handler = endGroup;
    sigaction(SIGTERM, &onParentDeath, nullptr);
    // The program may have died before this was set.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != program) _exit(0);
    std::string report;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(REPORTS, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) _exit(0);
        report.append(chunk, static_cast<std::size_t>(got));
    }
    if (!report.empty()) showBox(report);
    _exit(0);
}

void ErrorBoxProcess::start() {
    if (started_) return;
    started_ = true;
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    // Moved off the descriptor it goes to, where moving onto itself would
    // keep its close-on-exec.
    if (ends[1] == REPORTS) {
        const int moved = fcntl(ends[1], F_DUPFD_CLOEXEC, REPORTS + 1);
        close(ends[1]);
        ends[1] = moved;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, ends[1], REPORTS);
    // A group of its own; every signal let through and at its default,
    // whatever the program was started with or has set (the kiosk's).
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // The program's environment (the display's name above all) and the mark.
    std::string mark = std::string(BOX_VARIABLE) + "=" + std::to_string(getpid());
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) environment.push_back(*variable);
    environment.push_back(mark.data());
    environment.push_back(nullptr);
    char name[] = "torvelin-error-box";
    char* arguments[] = {name, nullptr};
    pid_t pid = -1;
    const bool spawned = ends[1] >= 0 && posix_spawn(&pid, "/proc/self/exe", &actions, &attributes, arguments,
                                                     environment.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (ends[1] >= 0) close(ends[1]);
    if (!spawned) {
        close(ends[0]);
        return;
    }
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
    start();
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
