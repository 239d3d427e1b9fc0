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

#include "message_text.h"

namespace familytools {

namespace fs = std::filesystem;

namespace {

// A path in a message, its control bytes escaped.
std::string shown(const fs::path& path) { return escapedName(path.string()); }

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
    if (out < 0) throw WriteError("cannot create " + shown(file) + ": " + std::strerror(errno));
    created.push_back(file);
    std::size_t written = 0;
    int error = 0;
    while (written < bytes.size()) {
        const auto n = ::write(out, bytes.data() + written, static_cast<unsigned>(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;  // a write of nothing: the disk takes no more
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(out) != 0 && error == 0) error = errno;
    if (error != 0) throw WriteError("cannot write " + shown(file) + ": " + std::strerror(error));
}

// The family files of `options` (ascending): "torvelin.vs1 .. torvelin.vs3,
// torvelin.vs5" for runs and single ones.
std::string familyFiles(const std::vector<int>& options) {
    std::string names;
    for (std::size_t i = 0; i < options.size();) {
        std::size_t last = i;
        while (last + 1 < options.size() && options[last + 1] == options[last] + 1) ++last;
        if (!names.empty()) names += ", ";
        names += familyFileName(options[i]);
        if (last > i) names += (last == i + 1 ? ", " : " .. ") + familyFileName(options[last]);
        i = last + 1;
    }
    return names;
}

// Removes the empty folders of `folders`, deepest first.
void removeFolders(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        std::error_code ignored;
        fs::remove(folder, ignored);
    }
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

void placeFamily(const fs::path& directory, const std::array<std::string, OPTIONS>& contents, bool force) {
    // Family files already there, in any case of their names.
    std::error_code failure;
    std::vector<fs::path> otherCase;
    std::array<bool, OPTIONS> existed{};
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, failure)) {
        const std::string name = entry.path().filename().string();
        for (int option = 1; option <= OPTIONS; ++option) {
            if (lowerCase(name) != familyFileName(option)) continue;
            if (!force) throw WriteError(shown(entry.path()) + " exists (--force replaces the family)");
            if (!entry.is_regular_file()) throw WriteError(shown(entry.path()) + " is not a file; not replaced: move it out of the way");
            if (name != familyFileName(option)) otherCase.push_back(entry.path());
            existed[option - 1] = true;
        }
    }
    if (failure) throw WriteError("cannot read " + shown(directory) + ": " + failure.message());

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

    // Renamed one by one. When a rename fails, the files placed where there
    // was none go again; those that replaced a file stay, and the message
    // says which files are new, which as before and which missing.
    for (int option = 1; option <= OPTIONS; ++option) {
        const fs::path target = directory / familyFileName(option);
        fs::rename(temporaries[option - 1], target, failure);
        if (!failure) continue;
        removeAll(temporaries);
        const std::string cause = "cannot rename " + shown(temporaries[option - 1]) + " to " + shown(target) + ": " +
                                  failure.message();
        std::vector<int> replaced, asBefore, missing;
        for (int other = 1; other <= OPTIONS; ++other) {
            const fs::path file = directory / familyFileName(other);
            const bool placed = other < option;
            std::error_code ignored;
            if (placed && !existed[other - 1]) fs::remove(file, ignored);
            const bool there = fs::exists(file, ignored);
            if (placed && there) {
                replaced.push_back(other);
            } else if (!placed && existed[other - 1]) {
                asBefore.push_back(other);
            } else if (!there) {
                missing.push_back(other);
            }
        }
        if (replaced.empty()) throw WriteError(cause);
        std::string state = familyFiles(replaced) + " new";
        if (!asBefore.empty()) state += ", " + familyFiles(asBefore) + " as before";
        if (!missing.empty()) state += ", " + familyFiles(missing) + " missing";
        throw MixedFamilyError(cause + "; the family is mixed: " + state +
                               "; run torvelin-build --force again once the cause is mended");
    }

    // On a folder that ignores case the old name may now be our new file.
    for (const fs::path& stale : otherCase) {
        const fs::path ours = directory / lowerCase(stale.filename().string());
        if (fs::exists(stale, failure) && !fs::equivalent(stale, ours, failure)) fs::remove(stale, failure);
    }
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
        const std::int32_t water = values.water[g - 1];
        if (water < 0 || water > MAX_WATER_MM) {
            throw WriteError(std::string(WATER_NAMES[g - 1]) + " " + std::to_string(water) + " mm does not fit columns " +
                             columnRange(6 * g + 6, 5) + ", which hold 0.." + std::to_string(MAX_WATER_MM) +
                             " mm: check the months of that year");
        }
        putRight(record, 6 * g + 6, 5, std::to_string(water), WATER_NAMES[g - 1]);
        const int quality = values.quality[g - 1];
        if (quality < 0 || quality > MAX_QUALITY) {
            throw WriteError(std::string("quality code of ") + WATER_NAMES[g - 1] + " " + std::to_string(quality) +
                             " is not one digit (column " + std::to_string(6 * g + 11) + ")");
        }
        record[static_cast<std::size_t>(6 * g + 10)] = static_cast<char>('0' + quality);
    }
    for (int t = 1; t <= 4; ++t) {
        const std::int32_t height = values.heightsDm[t - 1];
        const std::string what = std::string("height ") + HEIGHT_NAMES[t - 1];
        if (height < 0 || height > MAX_HEIGHT_DM) {
            throw WriteError(what + " " + std::to_string(height) + " dm is outside 0.." + std::to_string(MAX_HEIGHT_DM));
        }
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

    // The folders that are not there yet, deepest first: made for the family,
    // and removed again when nothing is written into them.
    std::vector<fs::path> madeFolders;
    std::error_code failure;
    for (fs::path folder = directory; !folder.empty() && !fs::exists(folder, failure); folder = folder.parent_path()) {
        madeFolders.push_back(folder);
        if (folder == folder.parent_path()) break;
    }
    fs::create_directories(directory, failure);
    if (failure) {
        removeFolders(madeFolders);
        throw WriteError("cannot create " + shown(directory) + ": " + failure.message());
    }
    try {
        placeFamily(directory, contents, force);
    } catch (const MixedFamilyError&) {
        throw;
    } catch (...) {
        removeFolders(madeFolders);
        throw;
    }
}

}  // namespace familytools
