// The highlight told to the installed backend (include/highlight.h).
#include "highlight.h"

#include "backend.h"

namespace platform {

void highlightShown(std::string_view item, int number, int count, int language) {
    Backend* const told = installedBackend();
    if (told != nullptr) told->highlighted({item, number, count, language});
}

}  // namespace platform
