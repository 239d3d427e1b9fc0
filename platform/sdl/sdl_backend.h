// The real window: SDL2 with the window's surface, shown when the program
// starts to wait for a key and whenever the window is exposed.
#pragma once

#include <memory>

#include "backend.h"

namespace platform {

class SdlBackend final : public Backend {
public:
    // Full screen (the picture scaled sharp, centred on black) or the
    // 640 x 480 window.
    explicit SdlBackend(bool fullscreen);
    ~SdlBackend() override;

    bool open(const char* title, std::string& error) override;
    void close() override;
    bool isOpen() const override;
    bool keyPressed() override;
    std::optional<std::uint8_t> readKey(const Canvas& picture, int milliseconds) override;
    void showErrorBox(const std::string& report) override;

    // The program started as its error box's process (error_box_process.h),
    // and that process's work.
    static bool startedAsErrorBox();
    [[noreturn]] static void serveErrorBox();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
