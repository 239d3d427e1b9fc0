// Rows of CSV text as RFC 4180 has them, for the monthly records: fields
// separated by one separator byte; a field in double quotes may hold the
// separator, line ends and doubled quotes ("" for one). Rows end with LF or
// CR LF; blanks and tabs around a field are not part of it. Only the first
// `keep` fields of a row are kept and the rest counted, so that a row of a
// million separators costs no more memory than `keep` fields.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace familytools {

struct CsvRow {
    int line = 0;                     // the line the row starts on, from 1
    std::size_t fieldCount = 0;       // all fields, kept or not
    std::vector<std::string> fields;  // the first `keep`, unquoted
    bool empty = true;                // every field empty: an empty line or a row of empty cells
};

// A quote left open, or text after a closing quote; what() says which, in a
// keeper's words, without the line.
struct CsvRowError : std::runtime_error {
    CsvRowError(int where, const std::string& what) : std::runtime_error(what), line(where) {}
    int line;
};

class CsvRows {
public:
    CsvRows(std::string_view text, char separator, std::size_t keep);
    // The next row into `row`; false at the end of the text.
    bool next(CsvRow& row);

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
    char separator_;
    std::size_t keep_;
};

}  // namespace familytools
