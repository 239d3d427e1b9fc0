// Reading a whole input of bounded size (see bounded_read.h).
#include "bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#endif

namespace familytools {

namespace {

#ifdef _WIN32
using FileStatus = struct _stat64;
int openFile(const std::filesystem::path& file, bool) {
    return ::_wopen(file.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int statusOf(int descriptor, FileStatus& status) { return ::_fstat64(descriptor, &status); }
EntryKind kindOf(const FileStatus& status) {
    switch (status.st_mode & _S_IFMT) {
        case _S_IFREG: return EntryKind::file;
        case _S_IFDIR: return EntryKind::folder;
        case _S_IFIFO: return EntryKind::fifo;
        case _S_IFCHR: return EntryKind::device;
        default: return EntryKind::other;
    }
}
#else
using FileStatus = struct stat;
// Without O_NONBLOCK a FIFO's open waits for a writer; reads of a regular
// file do not heed the flag.
int openFile(const std::filesystem::path& file, bool regularOnly) {
    int descriptor;
    do {
        descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}
int statusOf(int descriptor, FileStatus& status) { return ::fstat(descriptor, &status); }
EntryKind kindOf(const FileStatus& status) {
    if (S_ISREG(status.st_mode)) return EntryKind::file;
    if (S_ISDIR(status.st_mode)) return EntryKind::folder;
    if (S_ISFIFO(status.st_mode)) return EntryKind::fifo;
    if (S_ISSOCK(status.st_mode)) return EntryKind::socket;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return EntryKind::device;
    return EntryKind::other;
}
#endif

// Reads `descriptor` to its end or until it has given more than `limit` bytes.
BoundedRead readToEnd(int descriptor, std::size_t limit) {
    BoundedRead result;
    std::array<char, 65536> block;
    for (;;) {
        const auto got = ::read(descriptor, block.data(), static_cast<unsigned>(block.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.error = errno;
            result.bytes.clear();
            result.status = ReadStatus::failed;
            return result;
        }
        if (got == 0) break;
        if (result.bytes.size() + static_cast<std::size_t>(got) > limit) {
            result.bytes.clear();
            result.bytes.shrink_to_fit();
            result.status = ReadStatus::tooLarge;
            return result;
        }
        result.bytes.append(block.data(), static_cast<std::size_t>(got));
    }
    result.status = ReadStatus::ok;
    return result;
}

}  // namespace

BoundedRead readFileBounded(const std::filesystem::path& file, std::size_t limit, bool regularOnly) {
    BoundedRead result;
    const int descriptor = openFile(file, regularOnly);
    if (descriptor < 0) {
        result.error = errno;
        result.status = ReadStatus::cannotOpen;
        // A socket cannot be opened at all, nor a folder on Windows: say what
        // it is rather than why the open failed.
        std::error_code ignored;
        const std::filesystem::file_type type = std::filesystem::status(file, ignored).type();
        if (type == std::filesystem::file_type::socket || type == std::filesystem::file_type::directory) {
            result.kind = type == std::filesystem::file_type::socket ? EntryKind::socket : EntryKind::folder;
            result.status = ReadStatus::notAFile;
        }
        return result;
    }
    FileStatus status{};
    if (statusOf(descriptor, status) != 0) {
        result.error = errno;
        result.status = ReadStatus::failed;
    } else if (const EntryKind kind = kindOf(status); kind == EntryKind::folder || (regularOnly && kind != EntryKind::file)) {
        result.kind = kind;
        result.status = ReadStatus::notAFile;
    } else if (kind == EntryKind::file && static_cast<std::uintmax_t>(status.st_size) > limit) {
        result.status = ReadStatus::tooLarge;
    } else {
        result = readToEnd(descriptor, limit);
    }
    ::close(descriptor);
    return result;
}

std::string unreadableReason(const BoundedRead& read) {
    if (read.status == ReadStatus::notAFile) {
        switch (read.kind) {
            case EntryKind::folder: return "a folder, not a file";
            case EntryKind::fifo: return "a FIFO, not a file";
            case EntryKind::socket: return "a socket, not a file";
            case EntryKind::device: return "a device, not a file";
            default: return "not a file";
        }
    }
    std::string reason = read.error != 0 ? std::strerror(read.error) : "a read failed";
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    return reason;
}

BoundedRead readStandardInputBounded(std::size_t limit) {
#ifdef _WIN32
    ::_setmode(0, _O_BINARY);  // text mode would drop each CR and end at the first 0x1A
#endif
    return readToEnd(0, limit);
}

}  // namespace familytools
