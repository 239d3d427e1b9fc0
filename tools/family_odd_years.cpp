// Years far from the family's spread (see family_odd_years.h).
#include "family_odd_years.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "family_limits.h"
#include "family_writer.h"

namespace familytools {

namespace {

constexpr double SPREADS = 5;        // how many median absolute deviations
constexpr double LEAST_SPREAD = 0.05;  // of the median precipitation
constexpr std::size_t LEAST_YEARS = 10;
constexpr int JUDGED_SERIES = 3;     // precipitation, drains 1 and 2

struct Spread {
    double median = 0;
    double deviation = 0;  // the median absolute deviation, at least LEAST_SPREAD
    double low() const { return median - SPREADS * deviation; }
    double high() const { return median + SPREADS * deviation; }
};

std::optional<Spread> spreadOf(const std::vector<FileWater>& files, int series, double leastDeviation) {
    std::vector<double> values;
    for (const FileWater& file : files) {
        for (const auto& year : file.water) {
            if (year[series]) values.push_back(*year[series]);
        }
    }
    if (values.size() < LEAST_YEARS) return std::nullopt;
    Spread spread;
    spread.median = median(values);
    for (double& value : values) value = std::abs(value - spread.median);
    spread.deviation = std::max(median(values), leastDeviation);
    return spread;
}

}  // namespace

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string wholeMm(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f mm", value);
    return text;
}

void warnOfOddYears(const std::vector<FileWater>& files, std::vector<Finding>& findings) {
    const std::optional<Spread> precipitation = spreadOf(files, 0, 1);
    if (!precipitation) return;
    const double leastDeviation = std::max(1.0, LEAST_SPREAD * precipitation->median);
    for (int series = 0; series < JUDGED_SERIES; ++series) {
        const std::optional<Spread> spread = spreadOf(files, series, leastDeviation);
        if (!spread) continue;
        // For each odd year (its record index), the files where it is odd.
        std::map<std::size_t, std::vector<const FileWater*>> odd;
        for (const FileWater& file : files) {
            for (std::size_t k = 0; k < file.water.size(); ++k) {
                const std::optional<std::int32_t> value = file.water[k][series];
                if (value && (*value < spread->low() || *value > spread->high())) odd[k].push_back(&file);
            }
        }
        for (const auto& [record, where] : odd) {
            const auto startup = std::find_if(where.begin(), where.end(), [](const FileWater* f) { return f->option == 3; });
            const FileWater& shown = **(startup != where.end() ? startup : where.begin());
            std::string others;
            for (const FileWater* file : where) {
                if (file != &shown) others += (others.empty() ? "" : ", ") + file->file;
            }
            const int year = FIRST_YEAR + static_cast<int>(record);
            findings.push_back(
                {Severity::warning, shown.file, std::to_string(record + 1), columnRange(6 * series + 12, 5),
                 std::string(WATER_NAMES[series]) + " of " + std::to_string(year) + " is " +
                     std::to_string(*shown.water[record][series]) + " mm, far from the family's years: their median " +
                     wholeMm(spread->median) + " +- 5 times their median absolute deviation of " +
                     wholeMm(spread->deviation) + " is " + wholeMm(spread->low()) + " .. " + wholeMm(spread->high()) +
                     "; a typing error in the monthly records? (the charts show it as it stands)" +
                     (others.empty() ? "" : "; also in " + others)});
        }
    }
}

}  // namespace familytools
