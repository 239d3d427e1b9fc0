// The page's file store: paths as the C library's calls give them, reads
// and seeks, folder listings, and what it refuses.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file_store.h"

using platform::files::FileStore;
using platform::files::Status;

namespace {

// 18 and 19 bytes: 37.
const unsigned char FAMILY_FILE[] = "1941 first record\n1942 second record\n";

// /demo holding torvelin.vs1 (fixed bytes) and /user holding two files of
// the page's.
class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(store.addFolder("/demo"), 0);
        ASSERT_EQ(store.addFixedFile("/demo/torvelin.vs1", FAMILY_FILE, sizeof FAMILY_FILE - 1), 0);
        ASSERT_EQ(store.addFolder("/user"), 0);
        for (const char* name : {"/user/TORVELIN.VS2", "/user/empty"}) {
            const std::size_t size = std::strcmp(name, "/user/empty") == 0 ? 0 : 3;
            unsigned char* bytes = store.addFile(name, size);
            ASSERT_NE(bytes, nullptr) << name;
            std::memcpy(bytes, "abc", size);
        }
    }
    FileStore store;
};

TEST_F(FileStoreTest, PathsResolveFromTheRootOrTheCurrentFolder) {
    struct Case {
        const char* current;
        const char* path;
        int error;
        bool folder;
        std::uint64_t size;
    };
    const std::string tooLong(5000, 'a');
    const Case cases[] = {
        {"/", "/demo/torvelin.vs1", 0, false, 37},
        {"/demo", "torvelin.vs1", 0, false, 37},
        {"/demo", "./torvelin.vs1", 0, false, 37},
        {"/user", "../demo//torvelin.vs1", 0, false, 37},
        {"/user", "TORVELIN.VS2", 0, false, 3},
        {"/user", "empty", 0, false, 0},
        {"/user", "torvelin.vs2", -ENOENT, false, 0},  // names keep their case
        {"/", "/..", 0, true, 0},                       // above the root is the root
        {"/", "/demo/", 0, true, 0},
        {"/", "/demo/torvelin.vs1/", -ENOTDIR, false, 0},
        {"/", "/demo/torvelin.vs1/x", -ENOTDIR, false, 0},
        {"/", "/missing/torvelin.vs1", -ENOENT, false, 0},
        {"/", "", -ENOENT, false, 0},
        {"/", tooLong.c_str(), -ENAMETOOLONG, false, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(store.changeFolder(c.current), 0);
        Status status;
        const int error = store.status(c.path, status);
        EXPECT_EQ(error, c.error) << c.current << " " << c.path;
        if (error == 0 && c.error == 0) {
            EXPECT_EQ(status.folder, c.folder) << c.path;
            EXPECT_EQ(status.size, c.size) << c.path;
        }
    }
    EXPECT_EQ(store.changeFolder("/demo/torvelin.vs1"), -ENOTDIR);
    EXPECT_EQ(store.changeFolder("/nowhere"), -ENOENT);
    ASSERT_EQ(store.changeFolder("/user/../demo"), 0);
    EXPECT_EQ(store.currentFolder(), "/demo");
}

TEST_F(FileStoreTest, ReadsAndSeeksMoveThroughTheFile) {
    const int file = store.open("/demo/torvelin.vs1", false);
    ASSERT_GE(file, FileStore::FIRST_DESCRIPTOR);
    unsigned char piece[18] = {};
    ASSERT_EQ(store.read(file, piece, sizeof piece), 18);
    EXPECT_EQ(std::string(piece, piece + 18), "1941 first record\n");
    EXPECT_EQ(store.seek(file, -6, SEEK_END), 31);
    ASSERT_EQ(store.read(file, piece, sizeof piece), 6);  // only what is left
    EXPECT_EQ(std::string(piece, piece + 6), "ecord\n");
    EXPECT_EQ(store.read(file, piece, sizeof piece), 0);   // at the end
    EXPECT_EQ(store.seek(file, 100, SEEK_SET), 100);       // beyond the end reads nothing
    EXPECT_EQ(store.read(file, piece, sizeof piece), 0);
    EXPECT_EQ(store.seek(file, -101, SEEK_CUR), -EINVAL);
    EXPECT_EQ(store.seek(file, 0, 7), -EINVAL);
    EXPECT_EQ(store.seek(file, 5, SEEK_SET), 5);
    ASSERT_EQ(store.read(file, piece, 5), 5);
    EXPECT_EQ(std::string(piece, piece + 5), "first");
    Status status;
    ASSERT_EQ(store.status(file, status), 0);
    EXPECT_FALSE(status.folder);
    EXPECT_EQ(status.size, 37u);

    EXPECT_EQ(store.open("/demo/torvelin.vs1", true), -ENOTDIR);
    const int folder = store.open("/demo", false);
    ASSERT_GE(folder, FileStore::FIRST_DESCRIPTOR);
    EXPECT_EQ(store.read(folder, piece, sizeof piece), -EISDIR);
    // A name relative to an open folder.
    ASSERT_EQ(store.status(folder, "torvelin.vs1", status), 0);
    EXPECT_EQ(status.size, 37u);
    EXPECT_EQ(store.status(file, "torvelin.vs1", status), -ENOTDIR);
}

TEST_F(FileStoreTest, AFolderListsItsEntriesInTheOrderAdded) {
    const int folder = store.open("/user", true);
    ASSERT_GE(folder, FileStore::FIRST_DESCRIPTOR);
    const auto listing = [&] {
        std::vector<std::string> names;
        std::string_view name;
        Status status;
        while (store.nextEntry(folder, name, status) == 1) names.push_back(std::string(name) + (status.folder ? "/" : ""));
        return names;
    };
    const std::vector<std::string> expected = {"./", "../", "TORVELIN.VS2", "empty"};
    EXPECT_EQ(listing(), expected);
    EXPECT_EQ(listing(), std::vector<std::string>{});  // at its end
    EXPECT_EQ(store.seek(folder, 0, SEEK_SET), 0);     // rewound
    EXPECT_EQ(listing(), expected);
    std::string_view name;
    Status status;
    EXPECT_EQ(store.nextEntry(store.open("/user/empty", false), name, status), -ENOTDIR);
}

TEST_F(FileStoreTest, RefusesWhatItCannotHold) {
    EXPECT_EQ(store.addFile("/user/empty", 1), nullptr);  // taken
    EXPECT_EQ(store.addFolder("/user"), -EEXIST);
    EXPECT_EQ(store.addFile("/nowhere/file", 1), nullptr);
    EXPECT_EQ(store.addFile("/demo/torvelin.vs1/file", 1), nullptr);
    for (const char* name : {"/user/", "/user/.", "/user/..", ""}) EXPECT_EQ(store.addFile(name, 1), nullptr) << name;

    EXPECT_EQ(store.read(FileStore::FIRST_DESCRIPTOR, nullptr, 1), -EBADF);  // nothing open yet
    EXPECT_EQ(store.close(0), -EBADF);
    std::vector<int> open;
    for (int k = 0; k < FileStore::MAX_OPEN; ++k) open.push_back(store.open("/demo/torvelin.vs1", false));
    EXPECT_EQ(open.back(), FileStore::FIRST_DESCRIPTOR + FileStore::MAX_OPEN - 1);
    EXPECT_EQ(store.open("/demo/torvelin.vs1", false), -EMFILE);
    ASSERT_EQ(store.close(open[10]), 0);
    EXPECT_EQ(store.close(open[10]), -EBADF);
    EXPECT_EQ(store.open("/user/empty", false), open[10]);  // the freed one
}

}  // namespace
