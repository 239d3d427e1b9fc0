// Placeholder: the screen returns at once until it is built.
#include "untjaar2.h"

namespace UNTJAAR2 {
void MEETPROGRAMMA(std::int16_t) {}
}  // namespace UNTJAAR2
