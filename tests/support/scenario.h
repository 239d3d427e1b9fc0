// Scenario tests: the program run headless with a key script
// (harness/headless_run.h), the keys and steps to write such scripts, and
// reading the kept pictures.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "headless_run.h"

namespace testing_support {

using headless::Frame;
using headless::Script;

namespace keys {
inline const std::string UP{"\0H", 2}, DOWN{"\0P", 2}, LEFT{"\0K", 2}, RIGHT{"\0M", 2};
inline const std::string HOME{"\0G", 2}, END{"\0O", 2}, PGUP{"\0I", 2}, PGDN{"\0Q", 2};
inline const std::string F1{"\0;", 2}, CTRL_UP{"\0\x8d", 2}, ALT_LEFT{"\0\x9b", 2};
inline const std::string CLOSE{"\0k", 2};  // close button or Alt+F4
inline const std::string ENTER{"\r"}, ESC{"\x1b"}, SPACE{" "};
}  // namespace keys

using headless::RunResult;
using headless::runProgram;

// Keys from the start to a screen: the language bar moved to `language`
// (1 Dutch, 2 English, 3 German) and confirmed with Enter, then the menu
// highlight moved down from item 1 to `item` and confirmed with Enter. One
// step per key.
Script toMenuItem(int item, int language = 1);

// Appends the steps of `more` to `script`.
Script operator+(Script script, const Script& more);
// One step per key.
Script steps(std::initializer_list<std::string> keys);
// `script` with `keys` typed while the screen before every wait is drawn
// (ScriptStep::typedAhead).
Script typedWhileDrawing(Script script, const std::string& keys);

inline std::uint8_t pixel(const Frame& frame, int x, int y) { return frame[y * platform::WIDTH + x]; }

}  // namespace testing_support
