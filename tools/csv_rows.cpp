// Splitting CSV text into rows of fields (see csv_rows.h).
#include "csv_rows.h"

namespace familytools {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

CsvRows::CsvRows(std::string_view text, char separator, std::size_t keep)
    : text_(text), separator_(separator), keep_(keep) {}

bool CsvRows::next(CsvRow& row) {
    if (at_ >= text_.size()) return false;
    row = CsvRow{};
    row.line = line_;
    for (;;) {  // one field per turn
        std::string field;
        bool content = false;
        while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
        if (at_ < text_.size() && text_[at_] == '"') {
            const int opened = line_;
            ++at_;
            for (;;) {
                if (at_ >= text_.size()) {
                    throw CsvRowError(opened, "a quote opened in field " + std::to_string(row.fieldCount + 1) +
                                                  " is never closed: close it, or save the file again as CSV");
                }
                const char c = text_[at_++];
                if (c == '"') {
                    if (at_ < text_.size() && text_[at_] == '"') {
                        ++at_;
                    } else {
                        break;
                    }
                }
                if (c == '\n') ++line_;
                content = true;
                if (row.fieldCount < keep_) field += c;
            }
            while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
            if (at_ < text_.size() && text_[at_] != separator_ && text_[at_] != '\n' &&
                text_.substr(at_, 2) != "\r\n") {
                throw CsvRowError(line_, "text after the closing quote of field " +
                                             std::to_string(row.fieldCount + 1) +
                                             ": put the whole field in quotes, or save the file again as CSV");
            }
        } else {
            const std::size_t start = at_;
            while (at_ < text_.size() && text_[at_] != separator_ && text_[at_] != '\n') ++at_;
            std::string_view plain = text_.substr(start, at_ - start);
            if ((at_ >= text_.size() || text_[at_] == '\n') && !plain.empty() && plain.back() == '\r') {
                plain.remove_suffix(1);
            }
            while (!plain.empty() && isBlank(plain.back())) plain.remove_suffix(1);
            if (row.fieldCount < keep_) field = plain;
            content = !plain.empty();
        }
        if (content) row.empty = false;
        if (row.fieldCount < keep_) row.fields.push_back(std::move(field));
        ++row.fieldCount;

        if (at_ < text_.size() && text_[at_] == separator_) {
            ++at_;
            continue;
        }
        if (at_ < text_.size() && text_[at_] == '\r') ++at_;  // a CR before the LF, checked above
        if (at_ < text_.size() && text_[at_] == '\n') {
            ++at_;
            ++line_;
        }
        return true;
    }
}

}  // namespace familytools
