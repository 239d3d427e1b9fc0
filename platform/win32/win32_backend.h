// The real window on Windows: plain Win32, no third-party library. The
// picture is shown through an 8-bit DIB with the 16-colour palette when the
// program starts to wait for a key and whenever the window is repainted.
#pragma once

#include <memory>

#include "backend.h"

namespace platform {

class Win32Backend final : public Backend {
public:
    // Full screen (the picture scaled sharp, centred on black) or the
    // 640 x 480 window.
    explicit Win32Backend(bool fullscreen);
    ~Win32Backend() override;

    bool open(const char* title, std::string& error) override;
    void close() override;
    bool isOpen() const override;
    bool keyPressed() override;
    std::optional<std::uint8_t> readKey(const Canvas& picture, int milliseconds) override;
    void showErrorBox(const std::string& report) override;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace platform
