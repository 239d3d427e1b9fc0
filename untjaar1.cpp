// Placeholder: the screen returns at once until it is built.
#include "untjaar1.h"

namespace UNTJAAR1 {
void SCHERMLISTING(std::int16_t) {}
}  // namespace UNTJAAR1
