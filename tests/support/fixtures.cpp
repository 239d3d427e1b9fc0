#include "fixtures.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace testing_support {

namespace {
void putRight(std::string& record, int firstColumn, int width, long value) {
    const std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) > width) throw std::invalid_argument("value too wide for its field");
    record.replace(firstColumn - 1 + width - text.size(), text.size(), text);
}
}  // namespace

std::string formatRecord(const YearRecord& r, char tag) {
    std::string record(61, ' ');
    record.replace(0, 4, std::string("TVL") + tag);
    putRight(record, 6, 4, r.year);
    putRight(record, 12, 5, r.precipitation);
    record[16] = static_cast<char>('0' + r.quality[0]);
    for (int g = 2; g <= 5; ++g) {
        putRight(record, 6 * g + 6, 5, r.drains[g - 2]);
        record[6 * g + 10] = static_cast<char>('0' + r.quality[g - 1]);
    }
    for (int t = 1; t <= 4; ++t) {
        char field[8];
        std::snprintf(field, sizeof field, "%04d", r.heightsDm[t - 1]);
        record.replace(4 * t + 40, 4, field, 4);
    }
    record[60] = '\n';
    return record;
}

std::string withColumns(std::string record, int start, std::string_view text) {
    record.replace(start - 1, text.size(), text);
    return record;
}

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void writeFamily(const std::filesystem::path& directory, int records,
                 const std::function<YearRecord(int option, int year)>& make) {
    for (int option = 1; option <= 7; ++option) {
        std::string bytes;
        for (int k = 0; k < records; ++k) {
            YearRecord record = make(option, 1941 + k);
            record.year = 1941 + k;
            bytes += formatRecord(record, static_cast<char>('0' + option));
        }
        writeBytes(directory / ("torvelin.vs" + std::to_string(option)), bytes);
    }
}

ScratchFolder scratchFamily(const std::function<YearRecord(int option, int year)>& make,
                            int records) {
    ScratchFolder folder;
    writeFamily(folder.path(), records, make);
    return folder;
}

}  // namespace testing_support
