// UNTJAAR2: the fixed chart of the station's measurement programme.
// Glossary: MEETPROGRAMMA "measurement programme", BOVENKADER "top frame",
// BALK "bar", LEGENDA "legend", OVERIGKADER "remaining frame",
// TUSSENLIJNEN "lines in between", TAAL "language", SINS the chart's texts
// ("inscriptions"), STAL a year label as text, HH the top row of a bar or
// legend box, XEIND the right end of a bar, AF "afgewerkt" (entered and
// processed), SBALK the bar's text, KR the key read.
#pragma once

#include <cstdint>
#include <string_view>

namespace UNTJAAR2 {

void MEETPROGRAMMA(std::int16_t TAAL);

inline constexpr int SERIES = 12;

// Bar `bar` (1..12) of the chart as numbers: its label and the legend text
// of its state in language TAAL, and the years it covers whole on the year
// scale.
struct Period {
    std::string_view label;
    int firstYear, lastYear;
    std::string_view state;
};
Period period(int bar, std::int16_t TAAL);

}  // namespace UNTJAAR2
