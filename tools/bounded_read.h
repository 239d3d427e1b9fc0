// Reading a whole input of bounded size, for the data tools: a file, a FIFO,
// a device or standard input never makes a tool read or hold more than the
// limit it gives. Bytes are read as they are (binary on Windows too).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace familytools {

enum class ReadStatus {
    ok,
    cannotOpen,  // missing, no permission
    notAFile,    // a folder; with regularOnly also a FIFO, a device, a socket
    tooLarge,    // more than the limit: nothing of it is kept
    failed,      // a read reported an error
};

// What a path names, where it is not a file that can be read.
enum class EntryKind { file, folder, fifo, socket, device, other };

struct BoundedRead {
    ReadStatus status = ReadStatus::failed;
    std::string bytes;  // the whole input when ok, empty otherwise
    int error = 0;      // errno of cannotOpen and failed
    EntryKind kind = EntryKind::file;  // of notAFile
};

// Why a read that is not ok and not tooLarge failed, in a keeper's words:
// "permission denied", "a FIFO, not a file", ...
std::string unreadableReason(const BoundedRead& read);

// Reads `file` whole when it holds at most `limit` bytes. With `regularOnly`
// anything but a regular file is refused before a byte is read, and opening
// never waits for a FIFO's writer; a regular file larger than `limit` is
// refused by its size, unread.
BoundedRead readFileBounded(const std::filesystem::path& file, std::size_t limit, bool regularOnly);

// Reads standard input to its end, or until it has given more than `limit`
// bytes.
BoundedRead readStandardInputBounded(std::size_t limit);

}  // namespace familytools
