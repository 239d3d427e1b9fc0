// Full redraws of every screen, headless: from the screen's entry to its
// first wait for a key, with the data file read again where the screen does.
// Also the largest flood fill and text drawing per character.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "backend.h"
#include "canvas.h"
#include "graph.h"
#include "torvelin.h"
#include "untjaar0.h"
#include "untjaar1.h"
#include "untjaar2.h"
#include "untjaar3.h"
#include "untjaar4.h"

namespace {

struct FirstWait {};

// Throws at the first wait, so that one call of a screen is one full redraw.
class StopAtWait : public platform::Backend {
public:
    bool open(const char*, std::string&) override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool keyPressed() override { return false; }
    std::optional<std::uint8_t> readKey(const platform::Canvas&, int) override {
        if (waitsLeft_-- <= 0) throw FirstWait{};
        return '\r';
    }
    void showErrorBox(const std::string&) override {}
    // Lets the given number of waits pass with Enter before stopping.
    void stopAfter(int waits) { waitsLeft_ = waits; }

private:
    bool open_ = false;
    int waitsLeft_ = 0;
};

StopAtWait backend;

void closeDataFile() {
    if (UNTJAAR0::F.descriptor >= 0) ::close(UNTJAAR0::F.descriptor);
    UNTJAAR0::F.descriptor = -1;
}

// Opens the start-up file and the window, and sets the drawing state the
// main menu leaves for a screen.
void prepareScreens() {
    std::filesystem::current_path(TORVELIN_DEMO_DIR);
    platform::installBackend(&backend);
    UNTJAAR0::openStartupFile();
    std::int16_t driver = 2, mode = 4;
    bgi::InitGraph(driver, mode, "bench");
    bgi::SetTextStyle(0, 0, 2);
    bgi::SetLineStyle(0, 0, 1);
}

template <void (*Screen)(std::int16_t)>
void redraw(benchmark::State& state) {
    for (auto _ : state) {
        backend.stopAfter(0);
        try {
            Screen(2);
        } catch (const FirstWait&) {
        }
    }
}

// The program from start-up to its first (language screen) or second (main
// menu) wait.
void startUpTo(benchmark::State& state) {
    const int waits = static_cast<int>(state.range(0));
    for (auto _ : state) {
        closeDataFile();
        backend.stopAfter(waits);
        try {
            TORVELIN::run();
        } catch (const FirstWait&) {
        }
    }
    closeDataFile();
    UNTJAAR0::openStartupFile();
}

void wholeScreenFill(benchmark::State& state) {
    auto& canvas = platform::screen();
    std::uint8_t colour = 1;
    for (auto _ : state) {
        canvas.state.fillColour = colour;
        canvas.floodFill(320, 240, 15);
        colour = colour == 1 ? 4 : 1;
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
}

void textPerCharacter(benchmark::State& state) {
    const std::string line(60, 'W');
    bgi::SetTextStyle(0, 0, static_cast<std::uint16_t>(state.range(0)));
    for (auto _ : state) {
        bgi::OutTextXY(10, 200, line);
        benchmark::DoNotOptimize(platform::screen().pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
    bgi::SetTextStyle(0, 0, 2);
}

}  // namespace

BENCHMARK(startUpTo)->Arg(0)->Name("language screen (from start-up)");
BENCHMARK(startUpTo)->Arg(1)->Name("main menu (from start-up)");
BENCHMARK(redraw<UNTJAAR1::SCHERMLISTING>)->Name("1 listing");
BENCHMARK(redraw<UNTJAAR2::MEETPROGRAMMA>)->Name("2 measurement programme");
BENCHMARK(redraw<UNTJAAR3::LOOFBOMEN>)->Name("3 deciduous tree heights");
BENCHMARK(redraw<UNTJAAR3::NAALDBOMEN>)->Name("4 pine heights");
BENCHMARK(redraw<UNTJAAR4::TOONDRAINS>)->Name("5 precipitation and drain");
BENCHMARK(redraw<UNTJAAR4::TOONPERCENTAGES>)->Name("6 useful precipitation");
BENCHMARK(redraw<UNTJAAR4::TOONVERDAMPING>)->Name("7 precipitation and evaporation");
BENCHMARK(redraw<UNTJAAR4::TOONCUMULATIEF>)->Name("8 cumulative");
BENCHMARK(wholeScreenFill)->Name("flood fill of the whole screen");
BENCHMARK(textPerCharacter)->Arg(2)->Name("text, size 2 (per character: items)");
BENCHMARK(textPerCharacter)->Arg(4)->Name("text, size 4 (per character: items)");

int main(int argc, char** argv) {
    prepareScreens();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
