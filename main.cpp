// The program on the window of the backend it was built with.
#include "torvelin.h"
#include "window.h"

int main() { return platform::runOnWindow(TORVELIN::run); }
