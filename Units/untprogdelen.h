// UNTPROGDELEN ("program parts"): reads one key the way every screen wants it.
// Glossary: LEESKEY "read key", KR the shared key variable.
#pragma once

namespace UNTPROGDELEN {

extern char KR;

// Drops every key typed ahead, then waits for a key; an extended key ends as
// its code alone (Up 'H', Down 'P', Left 'K', Right 'M', window close 'k').
void LEESKEY(char& CH);

}  // namespace UNTPROGDELEN
