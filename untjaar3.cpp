// Placeholder: the screen returns at once until it is built.
#include "untjaar3.h"

namespace UNTJAAR3 {
void LOOFBOMEN(std::int16_t) {}
void NAALDBOMEN(std::int16_t) {}
}  // namespace UNTJAAR3
