// The window under test, driven from outside: opens the real window of the
// build's backend (SDL2, or Win32 in the Windows build), draws a
// known picture, writes that canvas (640 x 480 palette indices, row by row)
// to the file named by its argument and prints "ready", then prints every
// key it reads, one press per line ("97", or "0 72" for an extended key),
// until it reads 'q'.
// Then it closes the window, prints "closed" and waits for a line on
// standard input before it exits, so that the driver can see the window gone
// while the program still runs.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "backend.h"
#include "canvas.h"
#include "graph.h"
#include "window.h"

namespace {

void drawPicture() {
    using namespace bgi;
    // A strip of every palette entry, so that each colour of the table shows.
    for (Colour c = 0; c < 16; ++c) {
        SetColor(c);
        for (std::int16_t k = 0; k < 4; ++k) Line(static_cast<std::int16_t>(8 + 4 * c + k), 440, static_cast<std::int16_t>(8 + 4 * c + k), 470);
    }
    SetColor(Red);
    Line(10, 10, 300, 200);
    SetColor(Yellow);
    Line(0, 479, 639, 0);
    SetLineStyle(1, 0, 1);
    SetColor(LightGray);
    Line(20, 400, 600, 400);
    SetLineStyle(0, 0, 3);
    SetColor(White);
    Line(30, 250, 250, 380);
    SetLineStyle(0, 0, 1);
    Rectangle(350, 50, 600, 250);
    SetFillStyle(1, Blue);
    FloodFill(400, 100, White);
    SetColor(Yellow);
    SetTextStyle(0, 0, 2);
    OutTextXY(360, 120, "Torvelin \xE4\xF6\xFC\xDF");
    SetTextStyle(0, 0, 4);
    OutTextXY(20, 300, "Wendelrum");
}

const char* canvasPath = nullptr;

int echoKeys() {
    std::int16_t driver = 0, mode = 0;
    bgi::InitGraph(driver, mode, "Torvelin window test \xE4");
    drawPicture();

    std::ofstream canvasFile(canvasPath, std::ios::binary);
    const auto& pixels = platform::screen().pixels;
    canvasFile.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    canvasFile.close();
    if (!canvasFile) return 3;
    std::cout << "ready" << std::endl;

    for (;;) {
        const auto key = static_cast<unsigned char>(bgi::ReadKey());
        if (key == 0) {
            std::cout << "0 " << static_cast<int>(static_cast<unsigned char>(bgi::ReadKey())) << std::endl;
            continue;
        }
        std::cout << static_cast<int>(key) << std::endl;
        if (key == 'q') break;
    }
    bgi::CloseGraph();
    std::cout << "closed" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <canvas file> [program option]...\n", argv[0]);
        return 2;
    }
    canvasPath = argv[1];
    // The canvas file stands where the program's name would.
    return platform::runOnWindow(echoKeys, argc - 1, argv + 1);
}
