// What both tools say when a file cannot be read or written, and the
// builder's bound on a stream, through real pipes, FIFOs and sockets.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "tool_runner.h"

namespace {

namespace fs = std::filesystem;
using tooltest::runTool;

const fs::path DEMO = TORVELIN_DEMO_DIR;

// A Unix socket bound at `path`, closed at once: the entry stays.
void makeSocket(const fs::path& path) {
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ::close(descriptor);
}

struct Unreadable {
    std::string what;
    std::function<void(const fs::path&)> make;  // makes the entry at the path
    std::string reason;
};

std::vector<Unreadable> unreadables() {
    std::vector<Unreadable> cases = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder, not a file"},
        {"a socket", makeSocket, "a socket, not a file"},
        {"missing", [](const fs::path&) {}, "no such file or directory"},
    };
    // Root reads files of any permission.
    if (::geteuid() != 0) {
        cases.push_back({"no permission",
                         [](const fs::path& p) {
                             testing_support::writeBytes(p, "x");
                             fs::permissions(p, fs::perms::none);
                         },
                         "permission denied"});
    }
    return cases;
}

TEST(ToolFailures, BothToolsSayWhyAFileCannotBeRead) {
    for (const Unreadable& c : unreadables()) {
        const testing_support::ScratchFolder work;
        c.make(work / "monthly.csv");
        const auto built = runTool(TORVELIN_BUILD_TOOL, {(work / "monthly.csv").string(), (work / "family").string()});
        EXPECT_EQ(built.exitCode, 1) << c.what;
        EXPECT_NE(built.output.find("torvelin-build: cannot read " + (work / "monthly.csv").string() + ": " + c.reason +
                                    "; nothing written\n"),
                  std::string::npos)
            << c.what << ": " << built.output;
        EXPECT_FALSE(fs::exists(work / "family")) << c.what;

        if (c.what == "missing") continue;  // the checker's own finding: "missing"
        const testing_support::ScratchFolder family;
        for (int option = 1; option <= 7; ++option) {
            const std::string name = "torvelin.vs" + std::to_string(option);
            if (option != 2) fs::copy_file(DEMO / name, family / name);
        }
        c.make(family / "torvelin.vs2");
        const auto checked = runTool(TORVELIN_CHECK_TOOL, {family.path().string()});
        EXPECT_EQ(checked.exitCode, 2) << c.what;
        EXPECT_NE(checked.output.find("torvelin.vs2:-:-: error: cannot be read: " + c.reason +
                                      " (choosing \"1dec\" ends the program with a run-time error)\n"),
                  std::string::npos)
            << c.what << ": " << checked.output;
        fs::permissions(family / "torvelin.vs2", fs::perms::owner_all, fs::perm_options::add);
    }
}

// A write that fails (here over a file-size limit, as on a full disk) is
// named with its reason; nothing is left, not even the folders made for it.
TEST(ToolFailures, BuilderSaysWhyAWriteFailedAndLeavesNothing) {
    const testing_support::ScratchFolder work;
    const fs::path family = work / "new" / "deep" / "er";
    // A limit of 1 block of 512 bytes; a write beyond it fails with EFBIG
    // where the signal it raises is ignored.
    const auto run = runTool("/bin/sh", {"-c", "ulimit -f 1 && trap \"\" XFSZ && exec \"$0\" \"$1\" \"$2\"",
                                         TORVELIN_BUILD_TOOL, (DEMO / "monthly.csv").string(), family.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("torvelin-build: cannot write " + family.string() + "/.torvelin.vs1.tmp"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(": File too large; nothing written\n"), std::string::npos) << run.output;
    EXPECT_TRUE(tooltest::entries(work.path()).empty()) << run.output;
}

// The stream bound of 1 MiB, through a real pipe: exactly the limit is read
// (and then refused for what it holds), one byte more is refused as too
// large, and so are 2 MB.
TEST(ToolFailures, BuilderReadsAPipeUpToItsBoundAndNotAByteMore) {
    const testing_support::ScratchFolder work;
    struct Case {
        long bytes;
        std::string answer;
    };
    for (const Case& c : std::vector<Case>{
             {1048576, "standard input:1: expected the header line"},
             {1048577, "standard input is larger than 1048576 bytes"},
             {2000000, "standard input is larger than 1048576 bytes"},
         }) {
        const auto run = runTool("/bin/sh", {"-c", "head -c " + std::to_string(c.bytes) + " /dev/zero | \"$0\" - \"$1\"",
                                             TORVELIN_BUILD_TOOL, (work / "family").string()});
        EXPECT_EQ(run.exitCode, 1) << c.bytes;
        EXPECT_NE(run.output.find("torvelin-build: " + c.answer), std::string::npos) << c.bytes << ": " << run.output;
        EXPECT_LT(run.output.size(), 500u) << c.bytes;
    }
}

}  // namespace
