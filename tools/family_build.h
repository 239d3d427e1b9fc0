// What torvelin-build does once it has the monthly text: reads the months,
// sums the seven families of years and writes them, and says so in the
// builder's own words. The command-line tool and the page both run it, so a
// keeper reads the same messages on every desk.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace familytools {

// Builds torvelin.vs1 .. vs7 in `folder` from the monthly CSV `text`, which
// messages call `source`. Prints one "wrote ..." line per file on `out`, or
// the failure on `err` (nothing is written then). Returns the exit code:
// 0 when written, 1 otherwise.
int buildFamily(std::string_view text, const std::string& source, const std::filesystem::path& folder, bool force,
                std::ostream& out, std::ostream& err);

}  // namespace familytools
