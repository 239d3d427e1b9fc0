// Writes yearly records and whole families of data files (see family_writer.h).
#include "family_writer.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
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

// Creates `file`, which must not exist yet, and adds it to `created`.
void writeNewFile(const fs::path& file, const std::string& bytes, std::vector<fs::path>& created) {
    std::FILE* out = std::fopen(file.string().c_str(), "wbx");
    if (out == nullptr) throw WriteError("cannot create " + file.string() + ": " + std::strerror(errno));
    created.push_back(file);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written) throw WriteError("cannot write " + file.string());
}

void removeQuietly(const std::vector<fs::path>& files) {
    std::error_code ignored;
    for (const fs::path& file : files) fs::remove(file, ignored);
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
            writeNewFile(directory / ("." + familyFileName(option) + suffix), contents[option - 1], temporaries);
        }
    } catch (...) {
        removeQuietly(temporaries);
        throw;
    }

    for (int option = 1; option <= OPTIONS; ++option) {
        fs::rename(temporaries[option - 1], directory / familyFileName(option), failure);
        if (failure) {
            removeQuietly(temporaries);
            throw WriteError("cannot rename " + temporaries[option - 1].string() + ": " + failure.message() +
                             (option > 1 ? " (the files of options 1.." + std::to_string(option - 1) + " are new)" : ""));
        }
    }

    // On a folder that ignores case the old name may now be our new file.
    for (const fs::path& stale : otherCase) {
        const fs::path ours = directory / lowerCase(stale.filename().string());
        if (fs::exists(stale, failure) && !fs::equivalent(stale, ours, failure)) fs::remove(stale, failure);
    }
}

}  // namespace familytools
