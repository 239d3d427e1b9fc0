// The real window: SDL2 with the window's surface, shown when the program
// starts to wait for a key and whenever the window is exposed.
#pragma once

#include <memory>

#include "backend.h"

namespace platform {

class SdlBackend final : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    bool open(const char* title, std::string& error) override;
    void close() override;
    bool isOpen() const override;
    bool keyPressed() override;
    std::uint8_t readKey(const Canvas& picture) override;
    void showErrorBox(const std::string& report) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
