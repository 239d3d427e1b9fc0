// Where the demo family installed with the running program lies, for the
// hint the program gives when it is started where no family is.
#pragma once

#include <string>

namespace platform {

// Installed on Linux, the demo family lies at the same place relative to the
// program under any prefix; the Windows zip keeps it beside torvelin.exe.
// Where the program runs uninstalled (from its build folder) this is the
// folder it was configured to be installed into.
std::string demoFamilyFolder();

}  // namespace platform
