// Backend: the headless twin, for tests and tools (headless.h).
// Differs: no window and no display; keys come from a script, pictures are
// kept at each wait; there is no error box (the report goes to standard
// error, and the test harness replaces the process exit).
// Untested here: everything a real window adds (events, focus, exposure,
// scaling); the window tests cover that.
#include "headless.h"

#include <utility>

namespace platform {

HeadlessBackend::HeadlessBackend(std::vector<ScriptStep> script) : script_(std::move(script)) {}

bool HeadlessBackend::open(const char* title, std::string&) {
    title_ = title;
    open_ = true;
    ++openCount_;
    return true;
}

void HeadlessBackend::close() {
    closedPicture_ = screen().pixels;
    open_ = false;
    ++closeCount_;
}

// The keys typed while the screen was drawn are in the buffer as soon as the
// program looks at it again, whether it asks for a key or only whether one
// is there.
void HeadlessBackend::deliverTypedAhead() {
    if (buffer_.empty() && !aheadDelivered_ && nextStep_ < script_.size()) {
        buffer_ = script_[nextStep_].typedAhead;
        aheadDelivered_ = true;
    }
}

bool HeadlessBackend::keyPressed() {
    deliverTypedAhead();
    return !buffer_.empty();
}

std::uint8_t HeadlessBackend::readKey(const Canvas& picture) {
    deliverTypedAhead();
    if (buffer_.empty()) {
        frames_.push_back(picture.pixels);
        if (nextStep_ >= script_.size()) throw ScriptEnd{};
        if (script_[nextStep_].beforeKeys) script_[nextStep_].beforeKeys();
        buffer_ = script_[nextStep_].keys;
        ++nextStep_;
        aheadDelivered_ = false;
        if (buffer_.empty()) throw ScriptEnd{};
    }
    const auto key = static_cast<std::uint8_t>(buffer_.front());
    buffer_.erase(buffer_.begin());
    return key;
}

void HeadlessBackend::showErrorBox(const std::string&) {}

void HeadlessBackend::highlighted(const Highlight& highlight) {
    highlights_.push_back({std::string(highlight.item), highlight.number, highlight.count, highlight.language});
}

}  // namespace platform
