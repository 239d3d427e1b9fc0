// What torvelin-build does with its monthly records: reads them (bounded),
// sums the months into the seven families of years, writes them, and says so
// in the builder's own words. The command-line tool and the page both run it, so a
// keeper reads the same messages on every desk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>

#include "family_limits.h"

namespace familytools {

// Builds torvelin.vs1 .. vs7 in `folder` from the monthly CSV in `input` (a
// file, or standard input where `input` is "-"), which messages call
// `source`; at most MAX_MONTHLY_BYTES of it are read. Prints one "wrote ..."
// line per file on `out`, or the failure on `err`: nothing is written then,
// except when a rename fails while --force replaces a family, which the
// message then says file by file. Returns the exit code: 0 when written, 1
// otherwise.
int buildFamily(const std::filesystem::path& input, const std::string& source, const std::filesystem::path& folder,
                bool force, std::ostream& out, std::ostream& err);

}  // namespace familytools
