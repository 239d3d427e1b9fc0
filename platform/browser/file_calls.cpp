// The C library's file calls in the module, answered from the page's file
// store: these definitions take the place of the run time's JavaScript file
// system, which the module then does not carry or set up. Writing goes to
// the standard streams only, which the run time still prints.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <wasi/api.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "file_store.h"

namespace {

using platform::files::pageFiles;
using platform::files::Status;

const char* pathOf(long path) { return reinterpret_cast<const char*>(path); }

// A stat call's answer: `error`, or 0 with `status` written into the
// caller's struct stat at `buffer`.
long statAnswer(int error, const Status& status, long buffer) {
    if (error != 0) return error;
    struct stat* out = reinterpret_cast<struct stat*>(buffer);
    std::memset(out, 0, sizeof *out);
    out->st_mode = status.folder ? S_IFDIR | 0555 : S_IFREG | 0444;
    out->st_nlink = 1;
    out->st_ino = status.id;
    out->st_size = static_cast<off_t>(status.size);
    out->st_blksize = 4096;
    out->st_blocks = static_cast<blkcnt_t>((status.size + 511) / 512);
    return 0;
}

}  // namespace

extern "C" {

long __syscall_open(long path, long flags, ...) {
    if ((flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0) return -EROFS;
    return pageFiles().open(pathOf(path), (flags & O_DIRECTORY) != 0);
}

long __syscall_stat64(long path, long buffer) {
    Status status;
    return statAnswer(pageFiles().status(pathOf(path), status), status, buffer);
}

// There are no links: lstat is stat.
long __syscall_lstat64(long path, long buffer) { return __syscall_stat64(path, buffer); }

long __syscall_fstat64(long descriptor, long buffer) {
    Status status;
    return statAnswer(pageFiles().status(static_cast<int>(descriptor), status), status, buffer);
}

long __syscall_fstatat64(long folder, long path, long buffer, long flags) {
    if ((flags & AT_EMPTY_PATH) != 0 && *pathOf(path) == '\0') return __syscall_fstat64(folder, buffer);
    Status status;
    const bool fromCurrent = folder == AT_FDCWD || *pathOf(path) == '/';
    const int error = fromCurrent ? pageFiles().status(pathOf(path), status)
                                  : pageFiles().status(static_cast<int>(folder), pathOf(path), status);
    return statAnswer(error, status, buffer);
}

long __syscall_readlink(long path, long, long) {
    Status status;
    const int error = pageFiles().status(pathOf(path), status);
    return error != 0 ? error : -EINVAL;
}

long __syscall_getcwd(long buffer, long size) {
    if (size == 0) return -EINVAL;
    const std::string folder = pageFiles().currentFolder();
    if (static_cast<std::size_t>(size) < folder.size() + 1) return -ERANGE;
    std::memcpy(reinterpret_cast<char*>(buffer), folder.c_str(), folder.size() + 1);
    return buffer;
}

long __syscall_chdir(long path) { return pageFiles().changeFolder(pathOf(path)); }

// Whole entries of the folder, as many as fit; d_off is the position after each.
long __syscall_getdents64(long descriptor, long buffer, long count) {
    auto* out = reinterpret_cast<unsigned char*>(buffer);
    long used = 0;
    std::string_view name;
    Status status;
    while (used + static_cast<long>(sizeof(struct dirent)) <= count) {
        const long long at = pageFiles().seek(static_cast<int>(descriptor), 0, SEEK_CUR);
        const int next = pageFiles().nextEntry(static_cast<int>(descriptor), name, status);
        if (next < 0) return next;
        if (next == 0) break;
        struct dirent entry{};
        entry.d_ino = status.id;
        entry.d_off = at + 1;
        entry.d_reclen = sizeof entry;
        entry.d_type = status.folder ? DT_DIR : DT_REG;
        name.copy(entry.d_name, sizeof entry.d_name - 1);
        std::memcpy(out + used, &entry, sizeof entry);
        used += sizeof entry;
    }
    if (used == 0 && count < static_cast<long>(sizeof(struct dirent))) return -EINVAL;
    return used;
}

__wasi_errno_t __wasi_fd_read(__wasi_fd_t descriptor, const __wasi_iovec_t* pieces, size_t count, __wasi_size_t* read) {
    __wasi_size_t total = 0;
    for (size_t piece = 0; piece < count; ++piece) {
        const long got = pageFiles().read(static_cast<int>(descriptor), pieces[piece].buf, pieces[piece].buf_len);
        if (got < 0) return static_cast<__wasi_errno_t>(-got);
        total += static_cast<__wasi_size_t>(got);
        if (static_cast<std::size_t>(got) < pieces[piece].buf_len) break;
    }
    *read = total;
    return 0;
}

__wasi_errno_t __wasi_fd_seek(__wasi_fd_t descriptor, __wasi_filedelta_t offset, __wasi_whence_t whence,
                              __wasi_filesize_t* position) {
    const long long at = pageFiles().seek(static_cast<int>(descriptor), offset, whence);
    if (at < 0) return static_cast<__wasi_errno_t>(-at);
    *position = static_cast<__wasi_filesize_t>(at);
    return 0;
}

// The standard streams stay open.
__wasi_errno_t __wasi_fd_close(__wasi_fd_t descriptor) {
    if (descriptor < platform::files::FileStore::FIRST_DESCRIPTOR) return 0;
    return static_cast<__wasi_errno_t>(-pageFiles().close(static_cast<int>(descriptor)));
}

}  // extern "C"
