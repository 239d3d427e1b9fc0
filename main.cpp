// The program on the window of the backend it was built with.
#include "torvelin.h"
#include "window.h"

int main(int argc, char** argv) { return platform::runOnWindow(TORVELIN::run, argc, argv); }
