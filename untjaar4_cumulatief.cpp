// Placeholder: the screen returns at once until it is built.
#include "untjaar4.h"

namespace UNTJAAR4 {
void TOONCUMULATIEF(std::int16_t) {}
}  // namespace UNTJAAR4
