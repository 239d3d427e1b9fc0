// The page's files: a tree of folders and files in the module's memory,
// which the program reads with the usual file calls (file_calls.cpp). It
// holds the demo family, built into the module, and the visitor's files the
// page hands over. Nothing in it is ever written by the program: opening a
// file to write is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files {

// What stat tells of a file or folder.
struct Status {
    bool folder = false;
    std::uint64_t size = 0;
    std::uint32_t id = 0;
};

// Errors are returned as negative errno values, as the system calls do.
class FileStore {
public:
    // Descriptors 0 to 2 are the standard streams, not the store's; at most
    // this many are open at once, the rest are refused with EMFILE.
    static constexpr int FIRST_DESCRIPTOR = 3;
    static constexpr int MAX_OPEN = 64;

    FileStore();
    ~FileStore();
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // A new folder at `path`, whose parent is there; 0 or -errno (EEXIST
    // when the name is taken).
    int addFolder(std::string_view path);
    // A new file of `size` bytes at `path`, for the caller to fill; null when
    // its folder is not there, the name is taken or is not a plain name, or
    // there is no memory for it.
    unsigned char* addFile(std::string_view path, std::size_t size);
    // A new file whose `size` bytes stay where they are (the module's own).
    int addFixedFile(std::string_view path, const unsigned char* bytes, std::size_t size);

    int changeFolder(std::string_view path);
    std::string currentFolder() const;

    // The file or folder at `path`, relative to the current folder, or to
    // the folder open as `folder`, where it is not absolute.
    int status(std::string_view path, Status& status) const;
    int status(int folder, std::string_view path, Status& status) const;
    int status(int descriptor, Status& status) const;

    // A descriptor for reading; `foldersOnly` refuses a file with ENOTDIR.
    int open(std::string_view path, bool foldersOnly);
    int close(int descriptor);
    // Up to `length` bytes from the descriptor's position, which moves on.
    long read(int descriptor, unsigned char* into, std::size_t length);
    // The new position; in a folder it counts entries.
    long long seek(int descriptor, long long offset, int whence);
    // The next entry of the folder open as `descriptor` ("." and "..",
    // then its own in the order they were added): 1 and the entry, whose
    // name lasts as long as the store, 0 at the end, or -errno.
    int nextEntry(int descriptor, std::string_view& name, Status& status);

private:
    struct Node;
    struct Open {
        Node* node = nullptr;
        std::uint64_t position = 0;
    };
    int find(std::string_view path, const Node* base, const Node*& found) const;
    int statusFrom(const Node* base, std::string_view path, Status& status) const;
    int parentOf(std::string_view path, Node*& folder, std::string& name);
    Node* add(std::string_view path, bool folder, int& error);
    const Open* opened(int descriptor) const;

    std::unique_ptr<Node> root_;
    Node* current_;
    std::vector<Open> open_;
    std::uint32_t lastId_ = 1;
};

// The store of this instance of the module.
FileStore& pageFiles();

}  // namespace platform::files
