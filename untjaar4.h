// UNTJAAR4: the year tables and the four yearly charts with what they share:
// the chart texts, the command bar, the stamp and the chart cycle. The charts
// and their shared rows, scales and tree marks are in untjaar4/.
// Glossary, for the whole module:
//   procedures: LAADARRAY "load the arrays", MAAKTAAL "make language" (set
//   the chart texts), COMMBALK4/5 "command bar", KIES "choose", ZETSTEMPEL
//   "set the stamp", MAAKKADER "make the frame", TOONDRAINS "show the
//   drains", TOONPERCENTAGES "show the percentages", TOONVERDAMPING "show the
//   evaporation", TOONCUMULATIEF "show cumulative";
//   tables: JAAR "year" (the yearly values), QUAL quality codes, CUML running
//   totals;
//   texts: SCOMM "command" (the bar text, six-character items), SJAARWISS
//   "year change" (the caption over the date items), ANAVIGEER "navigate"
//   (the hint below the bar), SNEERS precipitation, SDRAIN drain, SVERD
//   evaporation, SHOOGT "tree height" (the legend caption), SELZEN alders,
//   SBERKN birches, SEIKEN oaks, SDENNN pines (their first letters mark the
//   heights), SLYS1..SLYS4 the lysimeters' covers, SOPS1..SOPS3 the titles of
//   charts 5 to 7, STAL the text of a scale label;
//   state: TAAL "language" (1 Dutch, 2 English, 3 German), LYS the lysimeter
//   view, KLIST the highlighted bar item, KLMM the item framed before the
//   last key, KLISTMM the active year-change option, YCOMM the bar's text
//   row, STOP "leave the chart", UIT "out" (the last key confirmed);
//   in the charts: SCHAAL "scale" (pixels per grid step, or per mm), VERT the
//   pixels of 10 m, OFS and OFSET "offset" (a label's row offset, or pixels
//   per step), HH a step counter, JJ year, PP column, LL the lysimeter of a
//   line, XX the column of a year, Y1/Y2 the rows of a segment's ends, Y3 the
//   row of a starred point, YY the row of a tree letter, GG the number read
//   from a field, FC the conversion's result code (kept, never examined).
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace UNTJAAR4 {

// A table indexed by calendar year and by column from 1, as the charts name
// their cells: JAAR(1998, 1).
template <typename T, int FirstYear, int LastYear, int Columns>
struct YearTable {
    T cells[LastYear - FirstYear + 1][Columns];
    T& operator()(int year, int column) { return cells[year - FirstYear][column - 1]; }
    const T& operator()(int year, int column) const { return cells[year - FirstYear][column - 1]; }
};

// Precipitation (1), drains of lysimeters 1..4 (2..5) in mm; tree heights
// brk, eik, els, den (6..9) in m.
extern YearTable<double, 1941, 1998, 9> JAAR;
// Quality codes of JAAR columns 1..5.
extern YearTable<std::int16_t, 1941, 1998, 5> QUAL;
// Running totals of JAAR columns 1..5 from 1941; the row 1940 is 0.
extern YearTable<double, 1940, 1998, 5> CUML;

// Loads the tables from the first 58 records of F, which must be at record 0,
// and rewinds F afterwards.
void LAADARRAY();

// Chart texts, set by MAAKTAAL on every entry to a chart.
extern std::string_view SNEERS, SDRAIN, SVERD, SHOOGT, SELZEN, SBERKN, SEIKEN, SDENNN;
extern std::string_view SLYS1, SLYS2, SLYS3, SLYS4, SOPS1, SOPS2, SOPS3;
void MAAKTAAL(std::int16_t TAAL);

// Module flags of the chart cycle.
extern bool STOP, UIT;

void COMMBALK4(std::int16_t TAAL, std::int16_t KLIST);
void COMMBALK5(std::int16_t TAAL, std::int16_t KLIST);
void KIES(std::int16_t& KK, std::int16_t NN, std::int16_t NX);
void ZETSTEMPEL(std::int16_t TAAL, std::int16_t KLISTMM);

// A non-owning reference to a callable, so that a chart's nested procedures
// (lambdas over its locals) can be handed to the cycle without allocating.
// A copy refers to the same callable as the original, never to the original.
template <typename Signature>
class ProcRef;
template <typename R, typename... Args>
class ProcRef<R(Args...)> {
public:
    template <typename F>
        requires(!std::is_same_v<std::remove_cv_t<F>, ProcRef>)
    ProcRef(F& callable)
        : object_(&callable), call_([](void* o, Args... args) -> R { return (*static_cast<F*>(o))(args...); }) {}
    R operator()(Args... args) const { return call_(object_, args...); }

private:
    void* object_;
    R (*call_)(void*, Args...);
};

// The command bar a chart runs with: COMMBALK4 with 12 items from x = 32, or
// the cumulative chart's COMMBALK5 with 8 items from x = 128.
struct ChartBar {
    void (*draw)(std::int16_t TAAL, std::int16_t KLIST);
    std::int16_t items;
    std::int16_t left;
};
inline constexpr ChartBar BAR12{COMMBALK4, 12, 32};
inline constexpr ChartBar BAR8{COMMBALK5, 8, 128};

// The chart cycle from entry to STOP: clear, bar, stamp, frame, LAADARRAY,
// data, key loop, action; the frame and data procedures receive LYS.
void runChartCycle(std::int16_t TAAL, const ChartBar& bar, ProcRef<void(std::int16_t)> MAAKKADER,
                   ProcRef<void(std::int16_t)> drawData);

void TOONDRAINS(std::int16_t TAAL);
void TOONPERCENTAGES(std::int16_t TAAL);
void TOONVERDAMPING(std::int16_t TAAL);
void TOONCUMULATIEF(std::int16_t TAAL);

}  // namespace UNTJAAR4
