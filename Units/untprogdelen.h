// UNTPROGDELEN ("program parts"): reads one key the way every screen wants it.
// Glossary: LEESKEY "read key", KR the shared key variable, KIES "choose"
// (each screen's selection), KK the selection, NN and NX its lowest and
// highest value.
#pragma once

#include <cstdint>

namespace UNTPROGDELEN {

extern char KR;

// Drops every key typed ahead, then waits for a key; an extended key ends as
// its code alone (Up 'H', Down 'P', Left 'K', Right 'M', window close 'k').
void LEESKEY(char& CH);

// The rule every selection (the KIES of each screen) applies to one key:
// 'H' or 'K' (Up, Left) moves KK back, 'M' or 'P' (Right, Down) forward, both
// wrapping within NN..NX; any other key leaves KK and returns true (confirm).
bool stepSelection(std::int16_t& KK, std::int16_t NN, std::int16_t NX, char key);

}  // namespace UNTPROGDELEN
