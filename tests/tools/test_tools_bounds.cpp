// Both tools on inputs of any size end with their refusal in bounded memory:
// each runs under a hard limit of 64 MB of address space, on a 1 GiB sparse
// file, on /dev/zero and on endless pipes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures.h"
#include "tool_runner.h"

namespace {

namespace fs = std::filesystem;

constexpr rlim_t ADDRESS_SPACE = 64u << 20;

// AddressSanitizer reserves terabytes of address space for its shadow.
bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

testing_support::ScratchFolder demoFamily() {
    testing_support::ScratchFolder folder;
    const fs::path demo = TORVELIN_DEMO_DIR;
    for (int option = 1; option <= 7; ++option) {
        const std::string name = "torvelin.vs" + std::to_string(option);
        fs::copy_file(demo / name, folder / name);
    }
    return folder;
}

TEST(ToolBounds, CheckerRefusesAHugeFileADeviceAndAFifoInBoundedMemory) {
    if (underAddressSanitizer()) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
    const auto family = demoFamily();
    fs::resize_file(family / "torvelin.vs2", 1u << 30);
    fs::remove(family / "torvelin.vs5");
    fs::create_symlink("/dev/zero", family / "torvelin.vs5");
    fs::remove(family / "torvelin.vs6");
    ASSERT_EQ(::mkfifo((family / "torvelin.vs6").c_str(), 0600), 0);
    // 8059 records of zero bytes, as many as the year column allows: in each
    // the year, five values, five quality codes and four heights are wrong.
    testing_support::writeBytes(family / "torvelin.vs4", "");
    fs::resize_file(family / "torvelin.vs4", 8059u * 61u);

    const auto run = tooltest::runToolWithMemoryLimit(TORVELIN_CHECK_TOOL, {family.path().string()}, "/dev/null",
                                                      ADDRESS_SPACE);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    for (const char* line :
         {"torvelin.vs2:-:-: error: larger than 491599 bytes, the 8059 records of the years 1941-9999 that the "
          "four-digit year column can name: not checked\n",
          "torvelin.vs4:-:-: ... and 120785 more (120785 errors, 0 warnings), not listed\n",
          "torvelin.vs5:-:-: error: cannot be read: a device, not a file (choosing \"1mar\" ends the program with a "
          "run-time error)\n",
          "torvelin.vs6:-:-: error: cannot be read: a FIFO, not a file (choosing \"1apr\" ends the program with a "
          "run-time error)\n"}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\nin\n" << run.output;
    }
    // 100 findings of torvelin.vs4 listed, the totals of its five values
    // against the family's.
    EXPECT_NE(run.output.find(": 7 of 7 files, 120888 errors, 5 warnings\n"), std::string::npos) << run.output;
}

TEST(ToolBounds, BuilderRefusesEndlessAndHugeInputsInBoundedMemory) {
    if (underAddressSanitizer()) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
    const testing_support::ScratchFolder work;
    testing_support::writeBytes(work / "huge.csv", "");
    fs::resize_file(work / "huge.csv", 1u << 30);
    const std::string tool = TORVELIN_BUILD_TOOL;
    const std::string family = (work / "family").string();
    const std::string fifo = (work / "fifo").string();
    struct Case {
        std::vector<std::string> command;  // run under the limit
        std::string input, named;
    };
    const std::vector<Case> cases = {
        {{tool, "/dev/zero", family}, "/dev/null", "/dev/zero"},
        {{tool, (work / "huge.csv").string(), family}, "/dev/null", (work / "huge.csv").string()},
        {{tool, "-", family}, "/dev/zero", "standard input"},
        {{"/bin/sh", "-c", "yes 1940,11 | '" + tool + "' - '" + family + "'"}, "/dev/null", "standard input"},
        // The writer goes with the run, also should the tool never open the FIFO.
        {{"/bin/sh", "-c",
          "mkfifo '" + fifo + "' && { yes > '" + fifo + "' & writer=$!; '" + tool + "' '" + fifo + "' '" + family +
              "'; status=$?; kill $writer 2>/dev/null; exit $status; }"},
         "/dev/null", fifo},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> arguments(c.command.begin() + 1, c.command.end());
        const auto run = tooltest::runToolWithMemoryLimit(c.command.front(), arguments, c.input, ADDRESS_SPACE);
        EXPECT_EQ(run.exitCode, 1) << c.named;
        EXPECT_NE(run.output.find("torvelin-build: " + c.named +
                                  " is larger than 1048576 bytes, far more than monthly records need: name the CSV "
                                  "file of the monthly records; nothing written"),
                  std::string::npos)
            << run.output;
        EXPECT_FALSE(fs::exists(work / "family")) << c.named;
        fs::remove(fifo);
    }
}

}  // namespace
