// The key buffer of a window backend: the PC codes of its key presses and
// typed characters in the order they came, read one byte at a time, and the
// wait for a key when it is empty.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

#include "pc_keys.h"

namespace platform {

// What a backend's wait for its next event ended with.
enum class EventWait { Handled, TimedOut, Failed };

class KeyQueue {
public:
    bool empty() const { return keys_.empty(); }
    void clear() { keys_.clear(); }
    void push(std::uint8_t key) { keys_.push_back(key); }
    void push(const PcKeyCodes& codes) {
        keys_.insert(keys_.end(), codes.bytes.begin(), codes.bytes.begin() + codes.count);
    }
    // An extended key: 0, then its code.
    void pushExtended(std::uint8_t code) {
        keys_.push_back(0);
        keys_.push_back(code);
    }

    // The next key, for Backend::readKey. When the buffer is empty and a
    // window is open, `show()` shows the picture and `waitForEvent(limit)`
    // waits for and handles one event at a time until a key has come; its
    // limit is the time left of `milliseconds` (FOREVER when that is -1).
    // Nothing once it answers TimedOut. With no window open, or once the
    // queue failed, the key is the close button's, as there is nothing to
    // wait for.
    template <typename Show, typename WaitForEvent>
    std::optional<std::uint8_t> next(bool windowOpen, int milliseconds, Show show, WaitForEvent waitForEvent) {
        if (keys_.empty() && windowOpen) {
            show();
            using Clock = std::chrono::steady_clock;
            const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
            while (keys_.empty()) {
                int left = milliseconds;
                if (milliseconds >= 0) {
                    const auto rest = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
                    left = rest > 0 ? static_cast<int>(rest) : 0;
                }
                const EventWait outcome = waitForEvent(left);
                if (outcome == EventWait::TimedOut) return std::nullopt;
                if (outcome == EventWait::Failed) break;
            }
        }
        if (keys_.empty()) pushExtended(CLOSE_CODE);
        const std::uint8_t key = keys_.front();
        keys_.pop_front();
        return key;
    }

private:
    std::deque<std::uint8_t> keys_;
};

}  // namespace platform
