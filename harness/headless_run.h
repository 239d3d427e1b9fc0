// Runs the whole program headless, from module start-up, with a script of
// keys, in a given working directory, and keeps what a person would have seen
// at every wait for a key. Used by the tests and the snapshot tool.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "headless.h"

namespace headless {

using Frame = platform::Canvas::Pixels;
using Script = std::vector<platform::ScriptStep>;

struct RunResult {
    std::vector<Frame> frames;      // the canvas at each wait, in order
    int exitCode = -1;              // run()'s result or the run-time error number
    bool scriptEnded = false;       // the script ran out while the program waited
    int windowOpens = 0, windowCloses = 0;
    std::string title;
    Frame closedPicture{};          // the canvas when the window was closed
    bool fileOpenAfter = false;     // whether F was still open when the run ended
    std::vector<platform::HeadlessBackend::ToldHighlight> highlights;  // every highlight told, in order

    const Frame& last() const { return frames.back(); }
};

// Runs the program in `directory` with `script`. A script that runs out ends
// the run at that wait (scriptEnded); a run-time error ends it with its code.
RunResult runProgram(const std::filesystem::path& directory, const Script& script);

// The same with `entry` run in place of the whole program, for tests that
// start a screen on their own; its result is the exit code.
RunResult runEntry(const std::filesystem::path& directory, const Script& script, const std::function<int()>& entry);

}  // namespace headless
