// UNTPROGDELEN ("program parts"): reads one key the way every screen wants it,
// and the selection rule every KIES applies to it.
#include "untprogdelen.h"

#include "graph.h"

namespace UNTPROGDELEN {

char KR = 0;

void LEESKEY(char& CH) {
    // Keys typed while the screen was being drawn are dropped.
    while (bgi::KeyPressed()) bgi::ReadKey();
    // An extended key arrives as 0 and its code; only the code is kept.
    do {
        CH = bgi::ReadKey();
    } while (CH == 0);
}

bool stepSelection(std::int16_t& KK, std::int16_t NN, std::int16_t NX, char key) {
    switch (key) {
        case 'H':
        case 'K':
            KK = KK > NN ? static_cast<std::int16_t>(KK - 1) : NX;
            return false;
        case 'M':
        case 'P':
            KK = KK < NX ? static_cast<std::int16_t>(KK + 1) : NN;
            return false;
        default:
            return true;
    }
}

}  // namespace UNTPROGDELEN
