// The key buffer of a window backend: the PC codes of its key presses and
// typed characters in the order they came, read one byte at a time, and the
// wait for a key when it is empty.
#pragma once

#include <cstdint>
#include <deque>

#include "pc_keys.h"

namespace platform {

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
    // window is open, `show()` shows the picture and `handleNextEvent()`
    // waits for and handles one event at a time until a key has come; it
    // answers false when the event queue failed. With no window open, or
    // once the queue failed, the key is the close button's, as there is
    // nothing to wait for.
    template <typename Show, typename HandleNextEvent>
    std::uint8_t next(bool windowOpen, Show show, HandleNextEvent handleNextEvent) {
        if (keys_.empty() && windowOpen) {
            show();
            while (keys_.empty() && handleNextEvent()) {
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
