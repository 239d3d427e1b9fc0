// What torvelin-build does once it has the monthly text: reads the months,
// sums the seven families of years and writes them, and says so in the
// builder's own words. The command-line tool and the page both run it, so a
// keeper reads the same messages on every desk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace familytools {

// Monthly records of 1940-11 .. 1999-04, the months a family needs, take
// some 30 KB; an input larger than this is no station's monthly record (a
// device, a wrong file) and is refused before more of it is held in memory.
inline constexpr std::size_t MAX_MONTHLY_BYTES = 1024 * 1024;

// The refusal of an input of more than MAX_MONTHLY_BYTES, which messages
// call `source`: "torvelin-build: SOURCE is larger than ...; nothing written".
std::string monthlyTooLarge(const std::string& source);

// Builds torvelin.vs1 .. vs7 in `folder` from the monthly CSV `text`, which
// messages call `source`. Prints one "wrote ..." line per file on `out`, or
// the failure on `err`: nothing is written then, except when a rename fails
// while --force replaces a family, which the message then says file by
// file. Returns the exit code: 0 when written, 1 otherwise.
int buildFamily(std::string_view text, const std::string& source, const std::filesystem::path& folder, bool force,
                std::ostream& out, std::ostream& err);

}  // namespace familytools
