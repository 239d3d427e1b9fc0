// Writes yearly records and whole families of data files (see family_writer.h).
#include "family_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace familytools {

namespace fs = std::filesystem;

namespace {

// Puts `text` into columns first .. first + width - 1 (from 1), right-aligned.
void putRight(std::string& record, int first, int width, const std::string& text, const char* what) {
    if (text.size() > static_cast<std::size_t>(width)) {
        throw WriteError(std::string(what) + " " + text + " does not fit columns " + columnRange(first, width));
    }
    record.replace(static_cast<std::size_t>(first - 1 + width) - text.size(), text.size(), text);
}

// Creates `file`, which must not exist yet, and adds it to `created`. The
// bytes go out as they are: binary on Windows, with LF line ends as elsewhere.
void writeNewFile(const fs::path& file, const std::string& bytes, std::vector<fs::path>& created) {
#ifdef _WIN32
    const int out = ::_wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
#else
    const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
    if (out < 0) throw WriteError("cannot create " + file.string() + ": " + std::strerror(errno));
    created.push_back(file);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const auto n = ::write(out, bytes.data() + written, static_cast<unsigned>(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    if (::close(out) != 0 || written != bytes.size()) throw WriteError("cannot write " + file.string());
}

// "torvelin.vs1 .. torvelin.vs3", or one name.
std::string familyFiles(int first, int last) {
    return first == last ? familyFileName(first) : familyFileName(first) + " .. " + familyFileName(last);
}

// Removes `files`; whether all are gone.
bool removeAll(const std::vector<fs::path>& files) {
    bool all = true;
    for (const fs::path& file : files) {
        std::error_code failure;
        fs::remove(file, failure);
        all = all && !failure;
    }
    return all;
}

}  // namespace

std::string columnRange(int first, int width) {
    return width == 1 ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(first + width - 1);
}

std::string lowerCase(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string familyFileName(int option) { return "torvelin.vs" + std::to_string(option); }

std::string formatRecord(const YearValues& values, int option) {
    if (option < 1 || option > OPTIONS) throw WriteError("year-change option " + std::to_string(option) + " is not 1..7");
    std::string record(RECORD_LENGTH, ' ');
    record.replace(0, 4, "TVL" + std::to_string(option));
    if (values.year < 0) throw WriteError("year " + std::to_string(values.year) + " does not fit columns 6-9");
    putRight(record, 6, 4, std::to_string(values.year), "year");
    for (int g = 1; g <= 5; ++g) {
        putRight(record, 6 * g + 6, 5, std::to_string(values.water[g - 1]), WATER_NAMES[g - 1]);
        const int quality = values.quality[g - 1];
        if (quality < 0 || quality > 9) {
            throw WriteError(std::string("quality code of ") + WATER_NAMES[g - 1] + " " + std::to_string(quality) +
                             " is not one digit (column " + std::to_string(6 * g + 11) + ")");
        }
        record[static_cast<std::size_t>(6 * g + 10)] = static_cast<char>('0' + quality);
    }
    for (int t = 1; t <= 4; ++t) {
        const std::int32_t height = values.heightsDm[t - 1];
        const std::string what = std::string("height ") + HEIGHT_NAMES[t - 1];
        if (height < 0) throw WriteError(what + " " + std::to_string(height) + " is negative");
        std::string digits = std::to_string(height);
        if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
        putRight(record, 4 * t + 41, 4, digits, what.c_str());
    }
    record[RECORD_LENGTH - 1] = '\n';
    return record;
}

void writeFamily(const fs::path& directory, const Family& family, bool force) {
    std::array<std::string, OPTIONS> contents;
    for (int option = 1; option <= OPTIONS; ++option) {
        for (const YearValues& values : family[option - 1]) {
            try {
                contents[option - 1] += formatRecord(values, option);
            } catch (const WriteError& error) {
                throw WriteError(familyFileName(option) + ", year " + std::to_string(values.year) + ": " + error.what());
            }
        }
    }

    std::error_code failure;
    fs::create_directories(directory, failure);
    if (failure) throw WriteError("cannot create " + directory.string() + ": " + failure.message());

    // Family files already there, in any case of their names.
    std::vector<fs::path> otherCase;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, failure)) {
        const std::string name = entry.path().filename().string();
        for (int option = 1; option <= OPTIONS; ++option) {
            if (lowerCase(name) != familyFileName(option)) continue;
            if (!force) throw WriteError(entry.path().string() + " exists (--force replaces the family)");
            if (!entry.is_regular_file()) throw WriteError(entry.path().string() + " is not a file; not replaced");
            if (name != familyFileName(option)) otherCase.push_back(entry.path());
        }
    }
    if (failure) throw WriteError("cannot read " + directory.string() + ": " + failure.message());

    std::vector<fs::path> temporaries;
    const std::string suffix = ".tmp" + std::to_string(::getpid());
    try {
        for (int option = 1; option <= OPTIONS; ++option) {
            // Appended, not "." + ...: GCC 12 warns falsely of that in optimized builds.
            writeNewFile(directory / std::string(".").append(familyFileName(option)).append(suffix), contents[option - 1],
                         temporaries);
        }
    } catch (...) {
        removeAll(temporaries);
        throw;
    }

    // Renamed one by one: when a rename fails, the files already in place
    // are ours alone unless `force` replaced a family, and then go again.
    std::vector<fs::path> placed;
    for (int option = 1; option <= OPTIONS; ++option) {
        const fs::path target = directory / familyFileName(option);
        fs::rename(temporaries[option - 1], target, failure);
        if (!failure) {
            placed.push_back(target);
            continue;
        }
        removeAll(temporaries);
        const std::string cause =
            "cannot rename " + temporaries[option - 1].string() + " to " + target.string() + ": " + failure.message();
        if (!force && removeAll(placed)) placed.clear();
        if (placed.empty()) throw WriteError(cause);
        throw MixedFamilyError(cause + "; the family is mixed: " + familyFiles(1, option - 1) + " new, " +
                               familyFiles(option, OPTIONS) + " as before; run torvelin-build --force again once "
                               "the cause is mended");
    }

    // On a folder that ignores case the old name may now be our new file.
    for (const fs::path& stale : otherCase) {
        const fs::path ours = directory / lowerCase(stale.filename().string());
        if (fs::exists(stale, failure) && !fs::equivalent(stale, ours, failure)) fs::remove(stale, failure);
    }
}

}  // namespace familytools
