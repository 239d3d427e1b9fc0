// A scratch folder for one test: a new empty folder under the temporary
// folder (TMPDIR, else /tmp), removed with everything in it when its owner
// goes out of scope, also when the test fails, and at the latest when the
// process that made it exits (a death test's child included). A forked child
// that inherits the object leaves the folder to its parent.
#pragma once

#include <filesystem>
#include <sys/types.h>

namespace testing_support {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ScratchFolder& operator=(ScratchFolder&&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    pid_t owner_;
};

}  // namespace testing_support
