// UNTJAAR2: the fixed chart of the station's measurement programme.
// Glossary: MEETPROGRAMMA "measurement programme", BOVENKADER "top frame",
// BALK "bar", LEGENDA "legend", OVERIGKADER "remaining frame",
// TUSSENLIJNEN "lines in between", TAAL "language", SINS the chart's texts
// ("inscriptions"), STAL a year label as text, HH the top row of a bar or
// legend box, XEIND the right end of a bar, AF "afgewerkt" (entered and
// processed), SBALK the bar's text, KR the key read.
#pragma once

#include <cstdint>

namespace UNTJAAR2 {

void MEETPROGRAMMA(std::int16_t TAAL);

}  // namespace UNTJAAR2
