// UNTJAAR0: the shared data file F of the yearly records and its steps, and
// the reading of a record's fields as numbers.
//
// F is opened for reading only (write-protected files work) and nothing is
// ever written. A name is looked up in the working directory when it is
// assigned: the exact name first, otherwise the entry of the directory listing
// that matches it without regard to case (the byte-wise smallest, should
// several differ only in case). Rewinds open that entry again and look the
// name up afresh only when the entry has gone.
// Every step is checked at once; a failure ends the program with
// platform::runError and one of these codes:
//     2  no such file
//     4  too many open files
//     5  access denied: no read permission, or the name is a directory or
//        another kind of entry that is not a regular file
//    25  a seek failed (a negative record number)
//   100  a read found fewer than 61 bytes left, or the file layer reported an
//        input/output error (on read, close or size)
//   103  the file is not open
//   201  a year-change option outside 1..7
#include "untjaar0.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "demo_folder.h"
#include "runerror.h"

namespace UNTJAAR0 {

DataFile F;
RECTYPE REC;
std::array<char, RECLEN> SREC;

namespace {

constexpr int NO_SUCH_FILE = 2;
constexpr int TOO_MANY_OPEN_FILES = 4;
constexpr int ACCESS_DENIED = 5;
constexpr int SEEK_FAILED = 25;
constexpr int READ_FAILED = 100;
constexpr int FILE_NOT_OPEN = 103;
constexpr int OPTION_OUT_OF_RANGE = 201;

void assign(std::string_view name, std::int16_t option) {
    F.name.fill('\0');
    name.copy(F.name.data(), F.name.size() - 1);
    F.entry.fill('\0');
    F.option = option;
}

bool equalIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(*a) != lower(*b)) return false;
    }
    return *a == *b;
}

// The directory entry whose name equals `name` without regard to case, into
// `found`; false when there is none.
bool findIgnoringCase(const char* name, std::array<char, 256>& found) {
    DIR* directory = ::opendir(".");
    if (directory == nullptr) return false;
    bool any = false;
    while (const dirent* entry = ::readdir(directory)) {
        if (!equalIgnoringCase(entry->d_name, name)) continue;
        if (!any || std::strcmp(entry->d_name, found.data()) < 0) {
            const std::size_t length = std::string_view(entry->d_name).copy(found.data(), found.size() - 1);
            found[length] = '\0';
            any = true;
        }
    }
    ::closedir(directory);
    return any;
}

// The records are bytes: Windows opens files in text mode unless told
// otherwise, which drops every CR and ends the file at the first 0x1A.
// Elsewhere the open does not block: a FIFO or a device would otherwise hold
// it until a writer comes. Whatever opens is checked to be a regular file
// before it is read, and reads of a regular file do not heed the flag.
#ifdef _WIN32
constexpr int READ_ONLY = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
constexpr int READ_ONLY = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
#endif

int openReadOnly(const char* name) {
    int descriptor;
    do {
        descriptor = ::open(name, READ_ONLY);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

int openErrorCode(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return NO_SUCH_FILE;
        case EMFILE:
        case ENFILE:
            return TOO_MANY_OPEN_FILES;
        default:
            return ACCESS_DENIED;
    }
}

// Records read ahead of REC: bytes [next, end) of `bytes` are the file's next
// bytes. Filled with as few reads as its size allows; emptied by every open
// and seek.
struct ReadAhead {
    std::array<char, 64 * RECLEN> bytes;
    std::size_t next = 0, end = 0;
};
ReadAhead ahead;

// Opens the assigned name for reading; F.descriptor is -1 until it succeeds.
// The exact name comes first, otherwise the folder entry that matches it
// without regard to case; the entry found is kept for the next open.
// The open of the start-up file calls `whenMissing` before it ends the
// program with "no such file".
void openAssigned(void (*whenMissing)() = nullptr) {
    int descriptor = -1;
    int error = ENOENT;
    if (F.entry[0] != '\0') {
        descriptor = openReadOnly(F.entry.data());
        error = errno;
    }
    if (descriptor < 0 && error == ENOENT) {
        descriptor = openReadOnly(F.name.data());
        error = errno;
        std::string_view(F.name.data()).copy(F.entry.data(), F.entry.size() - 1);
        if (descriptor < 0 && error == ENOENT && findIgnoringCase(F.name.data(), F.entry)) {
            descriptor = openReadOnly(F.entry.data());
            error = errno;
        }
    }
    if (descriptor < 0) {
        F.entry.fill('\0');
        if (whenMissing != nullptr && openErrorCode(error) == NO_SUCH_FILE) whenMissing();
        platform::runError(openErrorCode(error));
    }
    // A directory, FIFO or device may open read-only without complaint; it is
    // no data file.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        F.entry.fill('\0');
        platform::runError(ACCESS_DENIED);
    }
    F.descriptor = descriptor;
    ahead.next = ahead.end = 0;
}

void requireOpen() {
    if (F.descriptor < 0) platform::runError(FILE_NOT_OPEN);
}

void closeAssigned() {
    requireOpen();
    const int descriptor = F.descriptor;
    F.descriptor = -1;  // released even when close reports an error
    if (::close(descriptor) != 0 && errno != EINTR) platform::runError(READ_FAILED);
}

// The value of every byte as a digit: 0-9, a-f and A-F, and NOT_A_DIGIT
// (above every base) for the rest; one look-up per character of a field.
constexpr int NOT_A_DIGIT = 255;
constexpr std::array<std::uint8_t, 256> DIGIT_VALUES = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(NOT_A_DIGIT);
    for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<std::uint8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<std::uint8_t>(c - 'A' + 10);
    return values;
}();

// A character's value as a digit of base `Base`, or at least `Base` when it
// is none. Up to base 10 a subtraction tells, above it the table.
template <int Base>
int digitIn(char c) {
    if constexpr (Base <= 10) {
        const int value = static_cast<unsigned char>(c) - '0';
        return value >= 0 && value < Base ? value : NOT_A_DIGIT;
    } else {
        return DIGIT_VALUES[static_cast<unsigned char>(c)];
    }
}

// The magnitude of the digits of `field` from `i` on in base `Base` into
// `magnitude`; the index of the first character that is no digit of the
// base, or with which the magnitude would pass `limit`, when there is one.
// Compiled for each base, so that the multiplication is by a constant.
template <int Base>
std::optional<std::size_t> accumulate(std::string_view field, std::size_t i, std::int64_t limit,
                                      std::int64_t& magnitude) {
    magnitude = 0;
    for (; i < field.size(); ++i) {
        const int digit = digitIn<Base>(field[i]);
        if (digit >= Base) return i;
        magnitude = magnitude * Base + digit;
        if (magnitude > limit) return i;
    }
    return std::nullopt;
}

std::int16_t position(std::size_t index) {
    const std::size_t oneBased = index + 1;
    return static_cast<std::int16_t>(oneBased > 32767 ? 32767 : oneBased);
}

// Text for standard error: control bytes as \xNN, so that a folder's name
// cannot steer the terminal.
std::string escapedForTerminal(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Started where no family is: one line beside the run-time error's report
// saying what was looked for, where, and where a family is.
void explainMissingFamily() {
    char folder[4096];
    const std::string here =
        ::getcwd(folder, sizeof folder) != nullptr ? escapedForTerminal(folder) : "the working directory";
    const std::string line = "torvelin: " + std::string(F.name.data()) + " (in any letter case) is not in " + here +
                             ": run torvelin in a folder that holds a family; the demo family is in " +
                             escapedForTerminal(platform::demoFamilyFolder()) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

void openStartupFile() {
    F.descriptor = -1;
    assign("TORVELIN.VS3", 3);
    openAssigned(explainMissingFamily);
    // SREC keeps its fixed length of 61 characters for the whole run.
    SREC.fill(' ');
}

void rewindFile() {
    if (F.descriptor >= 0) closeAssigned();
    openAssigned();
}

void switchToOption(std::int16_t option) {
    if (!isYearChangeOption(option)) platform::runError(OPTION_OUT_OF_RANGE);
    closeAssigned();
    char name[] = "torvelin.vs0";
    name[sizeof name - 2] = static_cast<char>('0' + option);
    assign(name, option);
    openAssigned();
}

void readRecord() {
    requireOpen();
    if (ahead.end - ahead.next < REC.DATA.size()) {
        std::copy(ahead.bytes.begin() + ahead.next, ahead.bytes.begin() + ahead.end, ahead.bytes.begin());
        ahead.end -= ahead.next;
        ahead.next = 0;
        while (ahead.end < REC.DATA.size()) {
            const ssize_t n = ::read(F.descriptor, ahead.bytes.data() + ahead.end, static_cast<unsigned>(ahead.bytes.size() - ahead.end));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) platform::runError(READ_FAILED);
            ahead.end += static_cast<std::size_t>(n);
        }
    }
    std::copy_n(ahead.bytes.begin() + ahead.next, REC.DATA.size(), REC.DATA.begin());
    ahead.next += REC.DATA.size();
}

void seekRecord(std::int32_t record) {
    requireOpen();
    if (record < 0) platform::runError(SEEK_FAILED);
    if (::lseek(F.descriptor, static_cast<off_t>(record) * RECLEN, SEEK_SET) < 0) platform::runError(SEEK_FAILED);
    ahead.next = ahead.end = 0;
}

std::int32_t recordCount() {
    requireOpen();
    struct stat status {};
    if (::fstat(F.descriptor, &status) != 0) platform::runError(READ_FAILED);
    const auto whole = status.st_size / RECLEN;
    return whole > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                              : static_cast<std::int32_t>(whole);
}

void closeFile() { closeAssigned(); }

std::int16_t activeOption() { return F.option; }

std::int32_t readNumber(std::string_view field, std::int16_t& code) {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < field.size()) {
        const char mark = field[i];
        if (mark == '$' || mark == 'x' || mark == 'X') {
            base = 16;
            ++i;
        } else if (mark == '0' && i + 1 < field.size() && (field[i + 1] == 'x' || field[i + 1] == 'X')) {
            base = 16;
            i += 2;
        } else if (mark == '%') {
            base = 2;
            ++i;
        } else if (mark == '&') {
            base = 8;
            ++i;
        }
    }
    if (i >= field.size()) {  // nothing after the blanks, the sign or the mark
        code = position(i);
        return 0;
    }
    // The magnitude may reach 2^31 only for a negative number.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    std::optional<std::size_t> fault;
    switch (base) {
        case 2: fault = accumulate<2>(field, i, limit, magnitude); break;
        case 8: fault = accumulate<8>(field, i, limit, magnitude); break;
        case 16: fault = accumulate<16>(field, i, limit, magnitude); break;
        default: fault = accumulate<10>(field, i, limit, magnitude); break;
    }
    if (fault) {
        code = position(*fault);
        return 0;
    }
    code = 0;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace UNTJAAR0
