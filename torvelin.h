// The main program: start-up, language screen, main menu and shutdown.
// Glossary: INITIEER "initialise", KIESTAAL "choose language", SHOWKEUZE
// "show choice" (the main menu), KIES "choose", TAAL "language" (1 Dutch,
// 2 English, 3 German), KTL the highlighted language slot, KSP the
// highlighted menu item, KMM the slot or item before the last key, KR the
// last key, UIT "out" (the choice is confirmed), STOPPEN "stop", MXKEUS the
// number of menu items, FNT the font, YBALK the y of the language bar text,
// AOPSCHR "heading", ANAVIGATIE the navigation hint, SBALK "bar", ATEKST the
// help text, ASHOWPR the menu items.
#pragma once

namespace TORVELIN {

// Runs the whole program from module start-up to shutdown; returns the exit
// code (0 after the menu's Stop item). In kiosk mode (exhibit.h) Stop, and a
// visitor who has left, begin again at the language screen instead.
int run();

}  // namespace TORVELIN
