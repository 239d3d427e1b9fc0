// What a shell command writes to its standard output, for the scenarios
// that ask a compositor's tools (swaymsg, grim).
#pragma once

#include <string>

namespace window_test {

std::string outputOf(const std::string& command);

}  // namespace window_test
