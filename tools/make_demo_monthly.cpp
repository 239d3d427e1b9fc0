// make-demo-monthly: simulated monthly records of the station for the demo
// family, November 1940 .. April 1999, as CSV (see monthly_csv.h) on standard
// output or into the file named by the only argument.
//   make-demo-monthly [OUT.csv]
//
// Simulated, not measured: precipitation with a seasonal cycle of about
// 800 mm a year and a wetness factor per year; each lysimeter is a soil-water
// bucket that loses the cover's evaporation and spills its surplus into a
// slow store that feeds the drain. The covers: 1 bare sand, 2 dune
// vegetation, 3 deciduous wood (birch, oak, alder), 4 pine wood; the trees
// are planted in January 1943 and the woods' evaporation and interception
// grow with their heights. Quality codes are 0, now and then 7.
//
// The output is the same on every platform: the random numbers are the raw
// 32-bit words of std::mt19937 (a sequence the C++ standard fixes) turned
// into reals here, and the model uses only + - * / and comparisons, which
// IEEE arithmetic rounds the same way everywhere (built without contraction
// into fused multiply-adds).
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <random>

#include "monthly_csv.h"

namespace {

using familytools::MonthValues;

constexpr std::uint32_t SEED = 19401101u;
constexpr int START_YEAR = 1940, START_MONTH = 11;  // first month simulated
constexpr int END_YEAR = 1999, END_MONTH = 4;       // last month simulated
constexpr int PLANTING_YEAR = 1943;                 // trees planted in January

// Mean precipitation and potential evaporation of a month, mm (January first).
constexpr std::array<double, 12> MEAN_PRECIPITATION = {68, 50, 55, 45, 50, 60, 75, 85, 80, 85, 85, 65};
constexpr std::array<double, 12> POTENTIAL_EVAPORATION = {6, 12, 28, 50, 78, 90, 92, 78, 50, 27, 11, 5};
// Share of full leaf of the deciduous trees (January first).
constexpr std::array<double, 12> LEAF = {0.15, 0.15, 0.2, 0.5, 1, 1, 1, 1, 1, 0.8, 0.4, 0.15};

class Random {
public:
    // A real in (0, 1) from one word of the engine.
    double uniform() { return (static_cast<double>(engine_()) + 0.5) / 4294967296.0; }
    // Close to a standard normal deviate: the sum of twelve uniforms, less 6.
    double normal() {
        double sum = 0;
        for (int i = 0; i < 12; ++i) sum += uniform();
        return sum - 6;
    }

private:
    std::mt19937 engine_{SEED};
};

// Growth curve of a tree kind: height in dm after t years of growth.
struct Growth {
    double startDm, finalDm, halfYears;
    double heightDm(double years) const {
        return years < 0 ? 0 : startDm + (finalDm - startDm) * years / (years + halfYears);
    }
};
constexpr std::array<Growth, 4> TREES = {{
    {6, 150, 25},  // brk, birch
    {4, 130, 35},  // eik, oak
    {5, 140, 28},  // els, alder
    {4, 160, 30},  // den, pine
}};

// One lysimeter: the root zone holds up to `capacity` mm; evaporation comes
// out of it, slowing as it dries; its surplus goes to a store that drains a
// fixed share each month.
struct Lysimeter {
    double capacity;
    double soil;
    double store = 20;

    double month(double water, double demand) {
        soil += water;
        const double wetness = soil < capacity / 2 ? soil / (capacity / 2) : 1;
        const double evaporation = demand * wetness < soil ? demand * wetness : soil;
        soil -= evaporation;
        if (soil > capacity) {
            store += soil - capacity;
            soil = capacity;
        }
        const double drain = 0.35 * store;
        store -= drain;
        return drain;
    }
};

std::int32_t wholeMm(double value) { return static_cast<std::int32_t>(std::floor(value + 0.5)); }

// Grown share of a wood: its mean height against 10 m, at most 1.
double grownShare(double heightDm) { return heightDm < 100 ? heightDm / 100 : 1; }

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: make-demo-monthly [OUT.csv]\n";
        return 1;
    }
    std::ofstream file;
    if (argc == 2) {
        file.open(argv[1], std::ios::binary | std::ios::trunc);
        if (!file) {
            std::cerr << "make-demo-monthly: cannot write " << argv[1] << "\n";
            return 1;
        }
    }
    std::ostream& out = argc == 2 ? file : std::cout;

    Random random;
    std::array<Lysimeter, 4> lysimeters = {{{40, 40}, {80, 80}, {100, 100}, {100, 100}}};
    double wetness = 1;

    out << familytools::MONTHLY_HEADER << "\n";
    for (int year = START_YEAR, month = START_MONTH; year < END_YEAR || (year == END_YEAR && month <= END_MONTH);) {
        MonthValues values;
        values.year = year;
        values.month = month;

        if (month == 11) {  // a wet or dry year, November to October
            wetness = 1 + 0.10 * random.normal();
            if (wetness < 0.6) wetness = 0.6;
        }
        const double factor = 1 + 0.4 * random.normal();
        const std::int32_t rain = wholeMm(factor > 0 ? MEAN_PRECIPITATION[month - 1] * wetness * factor : 0);
        values.water[0] = rain * familytools::UNITS_PER_MM;

        const double grownYears = (year - PLANTING_YEAR) + (month - 1) / 12.0;
        for (int t = 0; t < 4; ++t) values.heightsDm[t] = wholeMm(TREES[t].heightDm(grownYears));
        const double deciduous = grownShare((values.heightsDm[0] + values.heightsDm[1] + values.heightsDm[2]) / 3.0);
        const double pine = grownShare(values.heightsDm[3]);

        const double potential = POTENTIAL_EVAPORATION[month - 1];
        const double leaf = LEAF[month - 1];
        const std::array<double, 4> interception = {0, 0, rain * 0.15 * deciduous * leaf, rain * 0.25 * pine};
        const std::array<double, 4> demand = {
            0.35 * potential, 0.75 * potential, (0.35 + 0.75 * deciduous * leaf) * potential,
            (0.35 + 0.75 * pine) * potential};
        for (int k = 0; k < 4; ++k) {
            values.water[k + 1] = wholeMm(lysimeters[k].month(rain - interception[k], demand[k])) * familytools::UNITS_PER_MM;
        }
        for (int& code : values.quality) code = random.uniform() < 0.008 ? 7 : 0;

        out << familytools::formatMonthlyLine(values) << "\n";
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    out.flush();
    if (!out) {
        std::cerr << "make-demo-monthly: write failed\n";
        return 1;
    }
    return 0;
}
