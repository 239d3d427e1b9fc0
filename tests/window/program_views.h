// What the window scenarios on the real program share: its window's title,
// the colours it shows, the pixels that tell the language screen and the
// main menu apart, starting it and seeing it end after Stop.
#pragma once

#include <string>
#include <vector>

#include "child_process.h"
#include "driver_checks.h"

namespace window_test {

inline const std::string PROGRAM_TITLE = "Wendelrum data presentation";

// The palette entries the named colours show as.
inline constexpr platform::Rgb BLACK{0, 0, 0}, BLUE{0, 0, 168}, RED{168, 0, 0}, LIGHT_GRAY{168, 168, 168},
    YELLOW{252, 252, 84};

// The frame of language slot k (1..3) spans x = 178 + 96(k-1) .. 177 + 96k
// on the bar's top line y = 452; the bar itself is red there.
PixelCheck slotTop(int slot, platform::Rgb colour);

// The frame of menu item k spans y = 104 + 16k .. 123 + 16k with its right
// edge at x = 517; the middle of that edge belongs to no other frame.
PixelCheck itemEdge(int item, platform::Rgb colour);

// The language screen as it first shows: help box, black screen, Nederlands framed.
extern const std::vector<PixelCheck> LANGUAGE_SCREEN;

// The main menu with item `item` framed and item `previous` not.
std::vector<PixelCheck> menuWithItem(int item, int previous);

// A data family of `records` years in every file, for visits through the
// language screen and the menu.
void writeShellFamily(const std::filesystem::path& folder, int records);

// The program's window once it shows, 640 x 480 and focused.
Window startProgram(XSession& x);

// The program ends with exit code 0 and its window is gone.
void expectCleanEnd(XSession& x, ChildProcess& child, Window window, const std::string& after);

// From the language screen with Nederlands framed: confirms it, sees the menu,
// goes up to Stop, confirms that and sees the program end cleanly.
void leaveThroughStop(XSession& x, ChildProcess& child, Window window);

}  // namespace window_test
