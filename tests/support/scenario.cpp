#include "scenario.h"

namespace testing_support {

Script toMenuItem(int item, int language) {
    Script script;
    for (int i = 1; i < language; ++i) script.push_back({keys::RIGHT, ""});
    script.push_back({keys::ENTER, ""});
    for (int i = 1; i < item; ++i) script.push_back({keys::DOWN, ""});
    script.push_back({keys::ENTER, ""});
    return script;
}

Script operator+(Script script, const Script& more) {
    script.insert(script.end(), more.begin(), more.end());
    return script;
}

Script typedWhileDrawing(Script script, const std::string& keys) {
    for (auto& step : script) step.typedAhead = keys;
    return script;
}

Script steps(std::initializer_list<std::string> keys) {
    Script script;
    for (const auto& key : keys) script.push_back({key, ""});
    return script;
}

}  // namespace testing_support
