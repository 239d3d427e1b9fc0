// The numbers behind the chart on screen, as a table for those who cannot
// see the chart: the yearly charts' values from the year tables the chart
// was drawn from, the tree heights and the programme's periods from the
// charts' own tables.
#pragma once

#include <cstdint>
#include <string>

namespace chartnumbers {

// Marks main-menu item `item` as the screen on show, in language TAAL,
// while it lives.
class Showing {
public:
    Showing(std::int16_t item, std::int16_t TAAL);
    ~Showing();
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;
};

// The table of menu item `item` in language TAAL: lines of cells separated
// by tabs, the first line the columns' names (year, precipitation,
// drain1..drain4, percent1..percent4, evaporation1..evaporation4, the
// running totals total-precipitation and total-evaporation1..4, the tree
// series birch, alder, oak, pine and birch-out .. pine-in, and series, from,
// to, state for the programme). Amounts in mm, shares in % and heights in m,
// a cell empty where the chart draws nothing. Empty for items without a
// chart (the listing, Stop). Texts in Windows-1252.
std::string table(std::int16_t item, std::int16_t TAAL);

// The table of the screen on show; empty when none is.
std::string shownTable();
// The menu item of the screen on show, 0 when none is.
std::int16_t shownItem();

}  // namespace chartnumbers
