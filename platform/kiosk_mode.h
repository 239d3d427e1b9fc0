// Setting the kiosk mode (exhibit.h), for the program's entry and the tests.
#pragma once

namespace platform {

// Kiosk mode with `idleSeconds` (> 0) as the idle time: bgi::ReadKey then
// waits at most that long. 0 leaves kiosk mode: it waits for ever.
void setKioskMode(int idleSeconds);

// The limit of bgi::ReadKey's wait in milliseconds, or FOREVER.
int idleLimit();

}  // namespace platform
