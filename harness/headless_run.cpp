#include "headless_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "runerror.h"
#include "torvelin.h"
#include "untjaar0.h"

namespace headless {

namespace {
struct RunErrorThrown {
    int code;
};

[[noreturn]] void throwRunError(int code) { throw RunErrorThrown{code}; }

// Restores the working directory when a run ends, however it ends.
#ifdef _WIN32
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& directory) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};
#else
// The way back is held open, not named: a process whose rights were dropped
// may not reach the folder by its path.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& directory)
        : previous_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {
        if (previous_ < 0) throw std::system_error(errno, std::generic_category(), "cannot hold the working directory");
        if (::chdir(directory.c_str()) != 0) {
            const int error = errno;
            ::close(previous_);
            throw std::system_error(error, std::generic_category(), "cannot enter " + directory.string());
        }
    }
    ~WorkingDirectory() {
        if (::fchdir(previous_) != 0) std::abort();
        ::close(previous_);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    int previous_;
};
#endif

// Installs a run's backend and the throwing handler, and takes them away
// again with F closed however the run ends, an exception that escapes it
// included, so that the next run starts afresh.
class RunScope {
public:
    explicit RunScope(platform::HeadlessBackend& backend) {
        platform::installBackend(&backend);
        platform::setRunErrorHandler(throwRunError);
    }
    ~RunScope() {
        if (UNTJAAR0::F.descriptor >= 0) {
            ::close(UNTJAAR0::F.descriptor);
            UNTJAAR0::F.descriptor = -1;
        }
        platform::setRunErrorHandler(nullptr);
        platform::installBackend(nullptr);
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
};
}  // namespace

RunResult runProgram(const std::filesystem::path& directory, const Script& script) {
    return runEntry(directory, script, TORVELIN::run);
}

RunResult runEntry(const std::filesystem::path& directory, const Script& script, const std::function<int()>& entry) {
    RunResult result;
    platform::HeadlessBackend backend(script);
    {
        const RunScope scope(backend);
        {
            WorkingDirectory here(directory);
            try {
                result.exitCode = entry();
            } catch (const platform::ScriptEnd&) {
                result.scriptEnded = true;
            } catch (const RunErrorThrown& error) {
                result.exitCode = error.code;
            }
        }
        result.fileOpenAfter = UNTJAAR0::F.descriptor >= 0;
    }
    result.frames = backend.frames();
    result.windowOpens = backend.openCount();
    result.windowCloses = backend.closeCount();
    result.title = backend.title();
    result.closedPicture = backend.closedPicture();
    result.highlights = backend.highlights();
    return result;
}

}  // namespace headless
