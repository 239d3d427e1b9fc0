// Reading and writing the monthly CSV records (see monthly_csv.h).
#include "monthly_csv.h"

#include <charconv>
#include <optional>

#include "csv_rows.h"
#include "family_limits.h"
#include "message_text.h"

namespace familytools {

namespace {

constexpr std::size_t FIELDS = 16;

enum class Kind { whole, water };

struct FieldRule {
    const char* name;
    long minimum;
    long maximum;
    Kind kind;
    const char* unit;  // after the range in a message
};

const std::array<FieldRule, FIELDS> RULES = {{
    {"year", 1, 9999, Kind::whole, ""},
    {"month", 1, 12, Kind::whole, ""},
    {"precipitation", 0, MAX_WATER_MM, Kind::water, " mm"},
    {"drain1", 0, MAX_WATER_MM, Kind::water, " mm"},
    {"drain2", 0, MAX_WATER_MM, Kind::water, " mm"},
    {"drain3", 0, MAX_WATER_MM, Kind::water, " mm"},
    {"drain4", 0, MAX_WATER_MM, Kind::water, " mm"},
    {"q_precipitation", 0, MAX_QUALITY, Kind::whole, ", one digit"},
    {"q_drain1", 0, MAX_QUALITY, Kind::whole, ", one digit"},
    {"q_drain2", 0, MAX_QUALITY, Kind::whole, ", one digit"},
    {"q_drain3", 0, MAX_QUALITY, Kind::whole, ", one digit"},
    {"q_drain4", 0, MAX_QUALITY, Kind::whole, ", one digit"},
    {"height1", 0, MAX_HEIGHT_DM, Kind::whole, " dm, the 0..50 m the charts draw"},
    {"height2", 0, MAX_HEIGHT_DM, Kind::whole, " dm, the 0..50 m the charts draw"},
    {"height3", 0, MAX_HEIGHT_DM, Kind::whole, " dm, the 0..50 m the charts draw"},
    {"height4", 0, MAX_HEIGHT_DM, Kind::whole, " dm, the 0..50 m the charts draw"},
}};

std::string separatorName(char separator) { return std::string("'") + separator + "'"; }

// Whether `part` is one digit or more and nothing else.
bool allDigits(std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether `text` is digits, a decimal mark and digits, such as "76.5".
bool looksDecimal(std::string_view text) {
    const std::size_t mark = text.find_first_of(".,");
    return mark != std::string_view::npos && allDigits(text.substr(0, mark)) && allDigits(text.substr(mark + 1));
}

// Reads the rows after the header, each as one month.
class MonthReader {
public:
    MonthReader(const std::string& source, char separator) : source_(source), separator_(separator) {}

    [[noreturn]] void refuse(int line, const std::string& what) const {
        throw CsvError(source_ + ":" + std::to_string(line) + ": " + what);
    }

    MonthValues month(const CsvRow& row) const {
        if (row.fieldCount != FIELDS) refuse(row.line, fieldCountFault(row));
        MonthValues month;
        for (std::size_t i = 0; i < FIELDS; ++i) {
            const FieldRule& rule = RULES[i];
            const std::string& text = row.fields[i];
            if (text.empty()) refuse(row.line, std::string(rule.name) + " is empty: fill it in");
            if (rule.kind == Kind::water) {
                const std::int64_t value = water(text, rule, row.line);
                month.water[i - 2] = value;
                continue;
            }
            const long value = whole(text, rule, row.line);
            if (i == 0) month.year = static_cast<int>(value);
            if (i == 1) month.month = static_cast<int>(value);
            if (i >= 7 && i < 12) month.quality[i - 7] = static_cast<int>(value);
            if (i >= 12) month.heightsDm[i - 12] = static_cast<std::int32_t>(value);
        }
        return month;
    }

private:
    std::string fieldCountFault(const CsvRow& row) const {
        const std::string found = std::to_string(row.fieldCount) + (row.fieldCount == 1 ? " field" : " fields") +
                                  " where the header has " + std::to_string(FIELDS);
        const char other = separator_ == ',' ? ';' : ',';
        if (row.fieldCount == 1 && row.fields[0].find(other) != std::string::npos) {
            return found + ": the line is separated by " + separatorName(other) + ", the header line by " +
                   separatorName(separator_) + "; save the whole file with one separator";
        }
        if (separator_ == ',' && row.fieldCount > FIELDS) {
            return found + ": a decimal comma? Save with ';' as the separator, or with a decimal point";
        }
        return found + ": give the month the " + std::to_string(FIELDS) + " fields of the header line, in its order";
    }

    // `value` is digits, a sign and a decimal mark at most, shown in quotes
    // only when it is cut.
    [[noreturn]] void outside(const std::string& value, const FieldRule& rule, int line) const {
        const std::string shown = value.size() <= SHOWN_FIELD_BYTES ? value : quotedField(value);
        refuse(line, std::string(rule.name) + " " + shown + " is outside " + std::to_string(rule.minimum) + ".." +
                         std::to_string(rule.maximum) + rule.unit + ": correct it");
    }

    long whole(const std::string& text, const FieldRule& rule, int line) const {
        long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (end == text.data() + text.size() && error == std::errc::result_out_of_range) outside(text, rule, line);
        if (error != std::errc() || end != text.data() + text.size()) {
            refuse(line, std::string(rule.name) + " " + quotedField(text) + " is not a whole number: " +
                             (looksDecimal(text) ? std::string("this field takes no decimals")
                                                 : std::string("enter it in digits")));
        }
        if (value < rule.minimum || value > rule.maximum) outside(std::to_string(value), rule, line);
        return value;
    }

    // Millimetres in UNITS_PER_MM: digits, optionally a decimal mark and up
    // to MAX_DECIMALS digits; a leading '-' only to say it is outside.
    std::int64_t water(const std::string& text, const FieldRule& rule, int line) const {
        const std::string_view digits = std::string_view(text).substr(text[0] == '-' ? 1 : 0);
        const std::size_t mark = digits.find_first_of(".,");
        const std::string_view whole = digits.substr(0, mark);
        const std::string_view decimals = mark == std::string_view::npos ? "" : digits.substr(mark + 1);
        const char example = separator_ == ';' ? ',' : '.';
        if (!allDigits(whole) || (mark != std::string_view::npos && !allDigits(decimals))) {
            refuse(line, std::string(rule.name) + " " + quotedField(text) + " is not a number: enter the millimetres " +
                             "in digits, such as 76 or 76" + example + "5");
        }
        if (mark != std::string_view::npos && digits[mark] == ',' && separator_ == ',') {
            refuse(line, std::string(rule.name) + " " + quotedField(text) +
                             " has a decimal comma, but the fields are separated by ','; save with ';' as the "
                             "separator, or with a decimal point");
        }
        if (decimals.size() > static_cast<std::size_t>(MAX_DECIMALS)) {
            refuse(line, std::string(rule.name) + " " + quotedField(text) + " has more than " +
                             std::to_string(MAX_DECIMALS) + " decimals: save it with fewer");
        }
        const std::size_t significant = whole.find_first_not_of('0');
        const std::string_view wholeDigits = significant == std::string_view::npos ? "0" : whole.substr(significant);
        std::int64_t millimetres = 0;
        if (wholeDigits.size() > 5) outside(text, rule, line);
        std::from_chars(wholeDigits.data(), wholeDigits.data() + wholeDigits.size(), millimetres);
        std::int64_t fraction = 0;
        std::from_chars(decimals.data(), decimals.data() + decimals.size(), fraction);
        for (std::size_t d = decimals.size(); d < static_cast<std::size_t>(MAX_DECIMALS); ++d) fraction *= 10;
        const std::int64_t value = millimetres * UNITS_PER_MM + fraction;
        if ((text[0] == '-' && value != 0) || value > rule.maximum * UNITS_PER_MM) outside(text, rule, line);
        return value;
    }

    const std::string& source_;
    char separator_;
};

std::vector<std::string> headerNames() {
    std::vector<std::string> names;
    std::string_view header = MONTHLY_HEADER;
    for (std::size_t comma; (comma = header.find(',')) != std::string_view::npos; header.remove_prefix(comma + 1)) {
        names.emplace_back(header.substr(0, comma));
    }
    names.emplace_back(header);
    return names;
}

// Line `number` (from 1) of `text`, without its line end.
std::string_view lineOf(std::string_view text, int number) {
    for (int n = 1; n < number; ++n) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return {};
        text.remove_prefix(end + 1);
    }
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The rows of `text` after its header line, which sets the separator.
struct HeaderedRows {
    char separator;
    CsvRows rows;
};

HeaderedRows afterHeader(std::string_view text, const std::string& source) {
    const std::vector<std::string> names = headerNames();
    const std::string expected = "expected the header line " + std::string(MONTHLY_HEADER);
    std::optional<CsvRow> firstRow;
    for (const char separator : {',', ';'}) {
        CsvRows rows(text, separator, FIELDS + 1);
        CsvRow row;
        bool found = false;
        try {
            while (!found && rows.next(row)) found = !row.empty;
        } catch (const CsvRowError&) {
            continue;
        }
        if (!found) throw CsvError(source + ": empty, " + expected + ": save the monthly records with their header line");
        if (row.fieldCount == FIELDS && row.fields == names) return {separator, rows};
        if (row.fieldCount == FIELDS || !firstRow) firstRow = row;
    }
    const std::string where = source + ":" + std::to_string(firstRow ? firstRow->line : 1) + ": ";
    if (firstRow && firstRow->fieldCount == FIELDS) {
        for (std::size_t i = 0; i < FIELDS; ++i) {
            if (firstRow->fields[i] == names[i]) continue;
            throw CsvError(where + expected + ", but its field " + std::to_string(i + 1) + " is " +
                           quotedField(firstRow->fields[i]) + " where '" + names[i] +
                           "' belongs: keep the header's names as they are");
        }
    }
    const std::string_view found = lineOf(text, firstRow ? firstRow->line : 1);
    throw CsvError(where + expected + ", found " + quotedField(found) +
                   ": put that header line first, and save as CSV with ',' or ';' as the separator");
}

}  // namespace

std::vector<MonthValues> parseMonthlyCsv(std::string_view text, const std::string& source) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark, as spreadsheets write
    HeaderedRows headered = afterHeader(text, source);
    const MonthReader reader(source, headered.separator);
    std::vector<MonthValues> months;
    CsvRow row;
    for (;;) {
        try {
            if (!headered.rows.next(row)) break;
        } catch (const CsvRowError& error) {
            reader.refuse(error.line, error.what());
        }
        if (row.empty) continue;
        MonthValues month = reader.month(row);
        if (!months.empty()) {
            const MonthValues& last = months.back();
            const long step = (12L * month.year + month.month) - (12L * last.year + last.month);
            if (step != 1) {
                const int nextYear = last.month == 12 ? last.year + 1 : last.year;
                const int nextMonth = last.month % 12 + 1;
                reader.refuse(row.line, monthName(month.year, month.month) + " follows " +
                                            monthName(last.year, last.month) + "; expected " +
                                            monthName(nextYear, nextMonth) +
                                            (step > 1 ? ": add the missing months, the months follow each other without a gap"
                                                      : ": put the months in order, each once"));
            }
        }
        months.push_back(month);
    }
    return months;
}

std::string monthName(int year, int month) {
    return std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month);
}

std::string formatMonthlyLine(const MonthValues& month) {
    // Appended, not "," + std::to_string(...): GCC 12 warns falsely of that
    // in optimized builds.
    std::string line = std::to_string(month.year);
    const auto field = [&line](long long value) {
        line += ',';
        line += std::to_string(value);
    };
    field(month.month);
    for (const std::int64_t value : month.water) {
        field(value / UNITS_PER_MM);
        std::string decimals = std::to_string(value % UNITS_PER_MM);
        if (decimals == "0") continue;
        decimals.insert(0, static_cast<std::size_t>(MAX_DECIMALS) - decimals.size(), '0');
        line += '.';
        line += decimals.substr(0, decimals.find_last_not_of('0') + 1);
    }
    for (int code : month.quality) field(code);
    for (std::int32_t height : month.heightsDm) field(height);
    return line;
}

}  // namespace familytools
