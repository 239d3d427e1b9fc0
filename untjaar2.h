// UNTJAAR2: the fixed chart of the station's measurement programme.
// Glossary: MEETPROGRAMMA "measurement programme", BOVENKADER "top frame",
// BALK "bar", LEGENDA "legend", OVERIGKADER "remaining frame",
// TUSSENLIJNEN "lines in between".
#pragma once

#include <cstdint>

namespace UNTJAAR2 {

void MEETPROGRAMMA(std::int16_t TAAL);

}  // namespace UNTJAAR2
