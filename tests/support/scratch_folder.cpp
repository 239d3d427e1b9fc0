#include "scratch_folder.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// The folders this process made and still holds, removed by an exit handler
// should the process end through exit() with their owners alive.
struct LiveFolders {
    std::mutex lock;
    std::vector<fs::path> paths;
    pid_t process = 0;
};

LiveFolders& liveFolders() {
    static LiveFolders* folders = new LiveFolders;  // outlives every static owner
    return *folders;
}

void removeQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void removeLiveFolders() {
    LiveFolders& live = liveFolders();
    const std::lock_guard guard(live.lock);
    if (live.process != ::getpid()) return;  // a forked child: the parent's folders
    for (const fs::path& path : live.paths) removeQuietly(path);
    live.paths.clear();
}

void hold(const fs::path& path) {
    LiveFolders& live = liveFolders();
    const std::lock_guard guard(live.lock);
    if (live.process != ::getpid()) {
        live.paths.clear();
        live.process = ::getpid();
        std::atexit(removeLiveFolders);
    }
    live.paths.push_back(path);
}

void release(const fs::path& path) {
    LiveFolders& live = liveFolders();
    const std::lock_guard guard(live.lock);
    std::erase(live.paths, path);
}

// A new folder under the temporary folder, of a name nobody held before.
fs::path makeNewFolder() {
#ifdef _WIN32
    // No mkdtemp here: a name of the process and a count, taken only when
    // create_directory says the folder is new.
    static std::atomic<unsigned> count{0};
    const std::string stem = "torvelin-test-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / (stem + std::to_string(count++));
        if (fs::create_directory(candidate)) return candidate;
    }
    throw std::runtime_error("cannot make a scratch folder under " + fs::temp_directory_path().string());
#else
    std::string pattern = (fs::temp_directory_path() / "torvelin-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make a scratch folder " + pattern);
    }
    return pattern;
#endif
}

}  // namespace

ScratchFolder::ScratchFolder() : path_(makeNewFolder()), owner_(::getpid()) { hold(path_); }

ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)), owner_(other.owner_) {
    other.path_.clear();
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty() || owner_ != ::getpid()) return;
    // Permissions a test took away must not keep anything inside.
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    removeQuietly(path_);
    release(path_);
}

}  // namespace testing_support
