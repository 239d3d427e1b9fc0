// The tests' scratch folders: made under TMPDIR and gone when their owner
// goes, also when the process that made them ends through exit().
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;

// The variable that names the temporary folder: TMPDIR, on Windows TMP.
#ifdef _WIN32
constexpr const char* TEMPORARY_FOLDER_VARIABLE = "TMP";
void setVariable(const char* name, const std::string& value) { ::_putenv_s(name, value.c_str()); }
void unsetVariable(const char* name) { ::_putenv_s(name, ""); }
#else
constexpr const char* TEMPORARY_FOLDER_VARIABLE = "TMPDIR";
void setVariable(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }
void unsetVariable(const char* name) { ::unsetenv(name); }
#endif

// The temporary folder set for the life of the object, and restored after.
class TemporaryFolderSetTo {
public:
    explicit TemporaryFolderSetTo(const fs::path& folder) {
        if (const char* previous = std::getenv(TEMPORARY_FOLDER_VARIABLE)) previous_ = previous;
        setVariable(TEMPORARY_FOLDER_VARIABLE, folder.string());
    }
    ~TemporaryFolderSetTo() {
        if (previous_)
            setVariable(TEMPORARY_FOLDER_VARIABLE, *previous_);
        else
            unsetVariable(TEMPORARY_FOLDER_VARIABLE);
    }

private:
    std::optional<std::string> previous_;
};

TEST(ScratchFolder, LiesUnderTmpdirAndGoesWithItsOwner) {
    const ScratchFolder outer;
    const TemporaryFolderSetTo tmpdir(outer.path());
    fs::path inside;
    {
        const ScratchFolder inner;
        inside = inner.path();
        ASSERT_EQ(inside.parent_path(), outer.path());
        ASSERT_TRUE(fs::is_directory(inside));
        fs::create_directories(inside / "a" / "b");
    }
    EXPECT_FALSE(fs::exists(inside));
    EXPECT_TRUE(fs::is_empty(outer.path()));
}

// A death test's child that makes a folder and ends through exit() leaves
// nothing behind; the folder its parent made stays the parent's.
TEST(ScratchFolderDeathTest, AChildThatExitsTakesItsFolderAlong) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const ScratchFolder outer;
    EXPECT_EXIT(
        {
            setVariable(TEMPORARY_FOLDER_VARIABLE, outer.path().string());
            const ScratchFolder inner;
            std::exit(fs::is_directory(inner.path()) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::is_directory(outer.path()));
    EXPECT_TRUE(fs::is_empty(outer.path()));
}

}  // namespace
