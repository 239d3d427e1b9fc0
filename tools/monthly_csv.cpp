// Reading and writing the monthly CSV records (see monthly_csv.h).
#include "monthly_csv.h"

#include <charconv>
#include <optional>

namespace familytools {

namespace {

constexpr int FIELDS = 16;

struct FieldRule {
    const char* name;
    long minimum;
    long maximum;
};

const std::array<FieldRule, FIELDS> RULES = {{
    {"year", 1, 9999},           {"month", 1, 12},
    {"precipitation", 0, 99999}, {"drain1", 0, 99999},
    {"drain2", 0, 99999},        {"drain3", 0, 99999},
    {"drain4", 0, 99999},        {"q_precipitation", 0, 9},
    {"q_drain1", 0, 9},          {"q_drain2", 0, 9},
    {"q_drain3", 0, 9},          {"q_drain4", 0, 9},
    {"height1", 0, 9999},        {"height2", 0, 9999},
    {"height3", 0, 9999},        {"height4", 0, 9999},
}};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = line.find(',');
        fields.push_back(trimmed(line.substr(0, comma)));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

std::optional<long> wholeNumber(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

MonthValues parseLine(std::string_view line, const std::string& where) {
    const std::vector<std::string_view> fields = splitFields(line);
    if (fields.size() != FIELDS) {
        throw CsvError(where + std::to_string(fields.size()) + " fields, expected " + std::to_string(FIELDS));
    }
    std::array<long, FIELDS> values{};
    for (int i = 0; i < FIELDS; ++i) {
        const FieldRule& rule = RULES[i];
        const std::optional<long> value = wholeNumber(fields[i]);
        if (!value) {
            throw CsvError(where + rule.name + " '" + std::string(fields[i]) + "' is not a whole number");
        }
        if (*value < rule.minimum || *value > rule.maximum) {
            throw CsvError(where + rule.name + " " + std::to_string(*value) + " is outside " +
                           std::to_string(rule.minimum) + ".." + std::to_string(rule.maximum));
        }
        values[i] = *value;
    }
    MonthValues month;
    month.year = static_cast<int>(values[0]);
    month.month = static_cast<int>(values[1]);
    for (int k = 0; k < 5; ++k) {
        month.water[k] = static_cast<std::int32_t>(values[2 + k]);
        month.quality[k] = static_cast<int>(values[7 + k]);
    }
    for (int t = 0; t < 4; ++t) month.heightsDm[t] = static_cast<std::int32_t>(values[12 + t]);
    return month;
}

}  // namespace

std::vector<MonthValues> parseMonthlyCsv(std::string_view text, const std::string& source) {
    std::vector<MonthValues> months;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark, as spreadsheets write
    bool headerSeen = false;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.empty()) continue;
        const std::string where = source + ":" + std::to_string(lineNumber) + ": ";
        if (!headerSeen) {
            if (line != MONTHLY_HEADER) throw CsvError(where + "expected the header line " + std::string(MONTHLY_HEADER));
            headerSeen = true;
            continue;
        }
        MonthValues month = parseLine(line, where);
        if (!months.empty()) {
            const MonthValues& last = months.back();
            const int nextYear = last.month == 12 ? last.year + 1 : last.year;
            const int nextMonth = last.month % 12 + 1;
            if (month.year != nextYear || month.month != nextMonth) {
                throw CsvError(where + monthName(month.year, month.month) + " follows " +
                               monthName(last.year, last.month) + "; expected " + monthName(nextYear, nextMonth));
            }
        }
        months.push_back(month);
    }
    if (!headerSeen) throw CsvError(source + ": empty, expected the header line " + std::string(MONTHLY_HEADER));
    return months;
}

std::string monthName(int year, int month) {
    return std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month);
}

std::string formatMonthlyLine(const MonthValues& month) {
    // Appended, not "," + std::to_string(...): GCC 12 warns falsely of that
    // in optimized builds.
    std::string line = std::to_string(month.year);
    const auto field = [&line](std::int32_t value) {
        line += ',';
        line += std::to_string(value);
    };
    field(month.month);
    for (std::int32_t value : month.water) field(value);
    for (int code : month.quality) field(code);
    for (std::int32_t height : month.heightsDm) field(height);
    return line;
}

}  // namespace familytools
