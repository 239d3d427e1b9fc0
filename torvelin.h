// The main program: start-up, language screen, main menu and shutdown.
// Glossary: INITIEER "initialise", KIESTAAL "choose language", SHOWKEUZE
// "show choice" (the main menu), KIES "choose", TAAL "language".
#pragma once

namespace TORVELIN {

// Runs the whole program from module start-up to shutdown; returns the exit
// code (0 after the menu's Stop item).
int run();

}  // namespace TORVELIN
