#include "scenario.h"

#include <unistd.h>

#include "png_writer.h"
#include "runerror.h"
#include "torvelin.h"
#include "untjaar0.h"

namespace testing_support {

namespace {
struct RunErrorThrown {
    int code;
};

[[noreturn]] void throwRunError(int code) { throw RunErrorThrown{code}; }

// Restores the working directory when a run ends, however it ends.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& directory) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};
}  // namespace

RunResult runProgram(const std::filesystem::path& directory, const Script& script) {
    RunResult result;
    platform::HeadlessBackend backend(script);
    platform::installBackend(&backend);
    platform::setRunErrorHandler(throwRunError);
    {
        WorkingDirectory here(directory);
        try {
            result.exitCode = TORVELIN::run();
        } catch (const platform::ScriptEnd&) {
            result.scriptEnded = true;
        } catch (const RunErrorThrown& error) {
            result.exitCode = error.code;
        }
    }
    result.fileOpenAfter = UNTJAAR0::F.descriptor >= 0;
    if (result.fileOpenAfter) {
        ::close(UNTJAAR0::F.descriptor);  // the next run starts afresh
        UNTJAAR0::F.descriptor = -1;
    }
    platform::setRunErrorHandler(nullptr);
    platform::installBackend(nullptr);
    result.frames = backend.frames();
    result.windowOpens = backend.openCount();
    result.windowCloses = backend.closeCount();
    result.title = backend.title();
    result.closedPicture = backend.closedPicture();
    return result;
}

Script toMenuItem(int item, int language) {
    Script script;
    for (int i = 1; i < language; ++i) script.push_back({keys::RIGHT, ""});
    script.push_back({keys::ENTER, ""});
    for (int i = 1; i < item; ++i) script.push_back({keys::DOWN, ""});
    script.push_back({keys::ENTER, ""});
    return script;
}

Script operator+(Script script, const Script& more) {
    script.insert(script.end(), more.begin(), more.end());
    return script;
}

Script steps(std::initializer_list<std::string> keys) {
    Script script;
    for (const auto& key : keys) script.push_back({key, ""});
    return script;
}

void savePng(const Frame& frame, const std::filesystem::path& file) { platform::writePng(frame, file); }

}  // namespace testing_support
