#include "file_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace platform::files {

namespace {
constexpr std::size_t MAX_PATH_BYTES = 4096;
}

struct FileStore::Node {
    std::string name;
    bool folder = false;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> owned;
    std::uint32_t id = 0;

    Node* child(std::string_view wanted) const {
        for (const auto& entry : children) {
            if (entry->name == wanted) return entry.get();
        }
        return nullptr;
    }
    Status status() const { return {folder, size, id}; }
};

FileStore::FileStore() : root_(std::make_unique<Node>()), current_(root_.get()), open_(MAX_OPEN) {
    root_->folder = true;
    root_->parent = root_.get();
    root_->id = lastId_;
}

FileStore::~FileStore() = default;

// Walks `path` from the root or from `base`: "." stays, ".." goes up (from
// the root to itself), and every other part must be an entry of a folder;
// a path that ends in "/" names a folder.
int FileStore::find(std::string_view path, const Node* base, const Node*& found) const {
    if (path.empty()) return -ENOENT;
    if (path.size() >= MAX_PATH_BYTES) return -ENAMETOOLONG;
    const Node* node = path.front() == '/' ? root_.get() : base;
    const bool trailingSlash = path.back() == '/';
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") {
            if (!node->folder) return -ENOTDIR;
            continue;
        }
        if (!node->folder) return -ENOTDIR;
        node = part == ".." ? node->parent : node->child(part);
        if (node == nullptr) return -ENOENT;
    }
    if (trailingSlash && !node->folder) return -ENOTDIR;
    found = node;
    return 0;
}

// The folder that is to hold `path` and the new entry's name, which must be
// a plain name.
int FileStore::parentOf(std::string_view path, Node*& folder, std::string& name) {
    const std::size_t slash = path.rfind('/');
    const std::string_view leaf = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (leaf.empty() || leaf == "." || leaf == ".." || leaf.find('\0') != std::string_view::npos) return -EINVAL;
    const Node* found = current_;
    if (slash != std::string_view::npos) {
        const int error = find(slash == 0 ? std::string_view("/") : path.substr(0, slash), current_, found);
        if (error != 0) return error;
    }
    if (!found->folder) return -ENOTDIR;
    if (found->child(leaf) != nullptr) return -EEXIST;
    folder = const_cast<Node*>(found);
    name = leaf;
    return 0;
}

FileStore::Node* FileStore::add(std::string_view path, bool folder, int& error) {
    Node* parent = nullptr;
    std::string name;
    error = parentOf(path, parent, name);
    if (error != 0) return nullptr;
    auto node = std::make_unique<Node>();
    node->name = std::move(name);
    node->folder = folder;
    node->parent = parent;
    node->id = ++lastId_;
    parent->children.push_back(std::move(node));
    return parent->children.back().get();
}

int FileStore::addFolder(std::string_view path) {
    int error = 0;
    add(path, true, error);
    return error;
}

unsigned char* FileStore::addFile(std::string_view path, std::size_t size) {
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size == 0 ? 1 : size]);
    if (!bytes) return nullptr;
    int error = 0;
    Node* file = add(path, false, error);
    if (file == nullptr) return nullptr;
    file->owned = std::move(bytes);
    file->bytes = file->owned.get();
    file->size = size;
    return file->owned.get();
}

int FileStore::addFixedFile(std::string_view path, const unsigned char* bytes, std::size_t size) {
    int error = 0;
    Node* file = add(path, false, error);
    if (file != nullptr) {
        file->bytes = bytes;
        file->size = size;
    }
    return error;
}

int FileStore::changeFolder(std::string_view path) {
    const Node* found = nullptr;
    const int error = find(path, current_, found);
    if (error != 0) return error;
    if (!found->folder) return -ENOTDIR;
    current_ = const_cast<Node*>(found);
    return 0;
}

std::string FileStore::currentFolder() const {
    std::string path;
    for (const Node* node = current_; node != root_.get(); node = node->parent) path = "/" + node->name + path;
    return path.empty() ? "/" : path;
}

const FileStore::Open* FileStore::opened(int descriptor) const {
    const int slot = descriptor - FIRST_DESCRIPTOR;
    if (slot < 0 || slot >= MAX_OPEN || open_[slot].node == nullptr) return nullptr;
    return &open_[slot];
}

int FileStore::statusFrom(const Node* base, std::string_view path, Status& status) const {
    const Node* found = nullptr;
    const int error = find(path, base, found);
    if (error == 0) status = found->status();
    return error;
}

int FileStore::status(std::string_view path, Status& status) const { return statusFrom(current_, path, status); }

int FileStore::status(int folder, std::string_view path, Status& status) const {
    const Open* base = opened(folder);
    if (base == nullptr) return -EBADF;
    if (!base->node->folder) return -ENOTDIR;
    return statusFrom(base->node, path, status);
}

int FileStore::status(int descriptor, Status& status) const {
    const Open* open = opened(descriptor);
    if (open == nullptr) return -EBADF;
    status = open->node->status();
    return 0;
}

int FileStore::open(std::string_view path, bool foldersOnly) {
    const Node* found = nullptr;
    const int error = find(path, current_, found);
    if (error != 0) return error;
    if (foldersOnly && !found->folder) return -ENOTDIR;
    for (int slot = 0; slot < MAX_OPEN; ++slot) {
        if (open_[slot].node == nullptr) {
            open_[slot] = {const_cast<Node*>(found), 0};
            return FIRST_DESCRIPTOR + slot;
        }
    }
    return -EMFILE;
}

int FileStore::close(int descriptor) {
    if (opened(descriptor) == nullptr) return -EBADF;
    open_[descriptor - FIRST_DESCRIPTOR] = {};
    return 0;
}

long FileStore::read(int descriptor, unsigned char* into, std::size_t length) {
    if (opened(descriptor) == nullptr) return -EBADF;
    Open& open = open_[descriptor - FIRST_DESCRIPTOR];
    if (open.node->folder) return -EISDIR;
    if (open.position >= open.node->size) return 0;
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(length, open.node->size - open.position));
    std::memcpy(into, open.node->bytes + open.position, count);
    open.position += count;
    return static_cast<long>(count);
}

long long FileStore::seek(int descriptor, long long offset, int whence) {
    if (opened(descriptor) == nullptr) return -EBADF;
    Open& open = open_[descriptor - FIRST_DESCRIPTOR];
    const long long end = static_cast<long long>(open.node->folder ? open.node->children.size() + 2 : open.node->size);
    long long from = 0;
    switch (whence) {
        case SEEK_SET: break;
        case SEEK_CUR: from = static_cast<long long>(open.position); break;
        case SEEK_END: from = end; break;
        default: return -EINVAL;
    }
    if (offset < -from) return -EINVAL;
    open.position = static_cast<std::uint64_t>(from + offset);
    return static_cast<long long>(open.position);
}

int FileStore::nextEntry(int descriptor, std::string_view& name, Status& status) {
    if (opened(descriptor) == nullptr) return -EBADF;
    Open& open = open_[descriptor - FIRST_DESCRIPTOR];
    const Node* folder = open.node;
    if (!folder->folder) return -ENOTDIR;
    const std::uint64_t at = open.position;
    const Node* entry = nullptr;
    if (at == 0) {
        name = ".";
        entry = folder;
    } else if (at == 1) {
        name = "..";
        entry = folder->parent;
    } else if (at - 2 < folder->children.size()) {
        entry = folder->children[static_cast<std::size_t>(at - 2)].get();
        name = entry->name;
    } else {
        return 0;
    }
    status = entry->status();
    open.position += 1;
    return 1;
}

FileStore& pageFiles() {
    static FileStore store;
    return store;
}

}  // namespace platform::files
