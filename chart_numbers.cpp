#include "chart_numbers.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "untjaar2.h"
#include "untjaar3.h"
#include "untjaar4.h"
#include "untjaar4/trees.h"

namespace chartnumbers {

namespace {

std::int16_t itemShown = 0, languageShown = 0;

using UNTJAAR4::CUML;
using UNTJAAR4::JAAR;

// A table built line by line, cells apart by tabs.
class Lines {
public:
    explicit Lines(std::initializer_list<const char*> columns) {
        for (const char* column : columns) cell(column);
        end();
    }
    void cell(std::string_view text) {
        if (!lineStart_) text_ += '\t';
        text_.append(text);
        lineStart_ = false;
    }
    // A number with `decimals` decimals.
    void number(double value, int decimals) {
        char formatted[32];
        std::snprintf(formatted, sizeof formatted, "%.*f", decimals, value);
        cell(formatted);
    }
    void end() {
        text_ += '\n';
        lineStart_ = true;
    }
    std::string text() && { return std::move(text_); }

private:
    std::string text_;
    bool lineStart_ = true;
};

constexpr int FIRST = 1941, LAST = 1998;

// JAAR columns 6..9 in the order birch, alder, oak, pine, in metres, in the
// years the percentage and evaporation charts mark them.
void treeCells(Lines& lines, int year) {
    for (const int column : {6, 8, 7, 9}) {
        const double height = JAAR(year, column);
        if (year >= UNTJAAR4::FIRST_MARKED_YEAR && year <= UNTJAAR4::LAST_MARKED_YEAR && height > 0)
            lines.number(height, 1);
        else
            lines.cell("");
    }
}

std::string drains() {
    Lines lines{"year", "precipitation", "drain1", "drain2", "drain3", "drain4"};
    for (int year = FIRST; year <= LAST; ++year) {
        lines.number(year, 0);
        for (int column = 1; column <= 5; ++column) lines.number(JAAR(year, column), 0);
        lines.end();
    }
    return std::move(lines).text();
}

std::string percentages() {
    Lines lines{"year", "percent1", "percent2", "percent3", "percent4", "birch", "alder", "oak", "pine"};
    for (int year = FIRST; year <= LAST; ++year) {
        lines.number(year, 0);
        const double precipitation = JAAR(year, 1);
        for (int column = 2; column <= 5; ++column) {
            if (precipitation == 0)
                lines.cell("");  // no share of nothing: the chart leaves the year out
            else
                lines.number(100 * JAAR(year, column) / precipitation, 1);
        }
        treeCells(lines, year);
        lines.end();
    }
    return std::move(lines).text();
}

std::string evaporation() {
    Lines lines{"year", "precipitation", "evaporation1", "evaporation2", "evaporation3", "evaporation4",
                "birch", "alder", "oak", "pine"};
    for (int year = FIRST; year <= LAST; ++year) {
        lines.number(year, 0);
        lines.number(JAAR(year, 1), 0);
        for (int column = 2; column <= 5; ++column) lines.number(JAAR(year, 1) - JAAR(year, column), 0);
        treeCells(lines, year);
        lines.end();
    }
    return std::move(lines).text();
}

std::string totals() {
    Lines lines{"year", "total-precipitation", "total-evaporation1", "total-evaporation2", "total-evaporation3",
                "total-evaporation4"};
    for (int year = FIRST; year <= LAST; ++year) {
        lines.number(year, 0);
        lines.number(CUML(year, 1), 0);
        for (int column = 2; column <= 5; ++column) lines.number(CUML(year, 1) - CUML(year, column), 0);
        lines.end();
    }
    return std::move(lines).text();
}

// The tree series `series` of UNTJAAR3, in metres; empty where none.
std::string trees(std::initializer_list<int> series, Lines lines) {
    for (int year = UNTJAAR3::FIRSTYEAR; year <= UNTJAAR3::LASTYEAR; ++year) {
        lines.number(year, 0);
        for (const int s : series) {
            const std::int32_t decimetres = UNTJAAR3::treeHeight(year, s);
            if (decimetres > 0)
                lines.number(decimetres / 10.0, 1);
            else
                lines.cell("");
        }
        lines.end();
    }
    return std::move(lines).text();
}

std::string programme(std::int16_t TAAL) {
    Lines lines{"series", "from", "to", "state"};
    for (int bar = 1; bar <= UNTJAAR2::SERIES; ++bar) {
        const UNTJAAR2::Period period = UNTJAAR2::period(bar, TAAL);
        lines.cell(period.label);
        lines.number(period.firstYear, 0);
        lines.number(period.lastYear, 0);
        lines.cell(period.state);
        lines.end();
    }
    return std::move(lines).text();
}

}  // namespace

Showing::Showing(std::int16_t item, std::int16_t TAAL) {
    itemShown = item;
    languageShown = TAAL;
}

Showing::~Showing() { itemShown = languageShown = 0; }

std::string table(std::int16_t item, std::int16_t TAAL) {
    switch (item) {
        case 2: return programme(TAAL);
        case 3:
            return trees({1, 2, 3, 5, 6, 7},
                         Lines{"year", "birch-out", "alder-out", "oak-out", "birch-in", "alder-in", "oak-in"});
        case 4: return trees({4, 8}, Lines{"year", "pine-out", "pine-in"});
        case 5: return drains();
        case 6: return percentages();
        case 7: return evaporation();
        case 8: return totals();
        default: return {};
    }
}

std::string shownTable() { return table(itemShown, languageShown); }

std::int16_t shownItem() { return itemShown; }

}  // namespace chartnumbers
