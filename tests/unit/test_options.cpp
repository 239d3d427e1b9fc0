// The command line: each option, their combinations, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "options.h"

namespace {

using platform::CommandLine;
using Outcome = platform::CommandLine::Outcome;

struct Case {
    std::vector<std::string_view> arguments;
    Outcome outcome;
    bool fullscreen, kiosk;
    int idleSeconds;
};

std::string joined(const std::vector<std::string_view>& arguments) {
    std::string text;
    for (const std::string_view a : arguments) text += "[" + std::string(a) + "]";
    return text.empty() ? "(none)" : text;
}

TEST(CommandLine, ReadsTheOptionsAndRefusesTheRest) {
    const std::vector<Case> cases = {
        {{}, Outcome::Run, false, false, 120},
        {{"--fullscreen"}, Outcome::Run, true, false, 120},
        {{"--kiosk"}, Outcome::Run, true, true, 120},
        {{"--kiosk", "--idle=3"}, Outcome::Run, true, true, 3},
        {{"--idle=45", "--kiosk"}, Outcome::Run, true, true, 45},
        {{"--idle=1"}, Outcome::Run, false, false, 1},
        {{"--idle=86400", "--kiosk"}, Outcome::Run, true, true, 86400},
        {{"--idle=007"}, Outcome::Run, false, false, 7},
        {{"--fullscreen", "--fullscreen"}, Outcome::Run, true, false, 120},
        {{"--help"}, Outcome::Help, false, false, 120},
        {{"--kiosk", "--help"}, Outcome::Help, true, true, 120},
        // Refused: unknown options, other spellings, and bad idle times.
        {{"--Fullscreen"}, Outcome::Refused, false, false, 120},
        {{"-f"}, Outcome::Refused, false, false, 120},
        {{"fullscreen"}, Outcome::Refused, false, false, 120},
        {{""}, Outcome::Refused, false, false, 120},
        {{"--kiosk=yes"}, Outcome::Refused, false, false, 120},
        {{"--help", "--bogus"}, Outcome::Refused, false, false, 120},
        {{"--idle"}, Outcome::Refused, false, false, 120},
        {{"--idle", "30"}, Outcome::Refused, false, false, 120},
        {{"--idle="}, Outcome::Refused, false, false, 120},
        {{"--idle=0"}, Outcome::Refused, false, false, 120},
        {{"--idle=-5"}, Outcome::Refused, false, false, 120},
        {{"--idle=+5"}, Outcome::Refused, false, false, 120},
        {{"--idle=2.5"}, Outcome::Refused, false, false, 120},
        {{"--idle=10s"}, Outcome::Refused, false, false, 120},
        {{"--idle= 10"}, Outcome::Refused, false, false, 120},
        {{"--idle=86401"}, Outcome::Refused, false, false, 120},
        {{"--idle=99999999999999999999"}, Outcome::Refused, false, false, 120},
    };
    for (const Case& c : cases) {
        const CommandLine line = platform::parseCommandLine(c.arguments);
        EXPECT_EQ(line.outcome, c.outcome) << joined(c.arguments);
        EXPECT_EQ(line.refusal.empty(), c.outcome != Outcome::Refused) << joined(c.arguments);
        if (c.outcome == Outcome::Refused) continue;
        EXPECT_EQ(line.options.fullscreen, c.fullscreen) << joined(c.arguments);
        EXPECT_EQ(line.options.kiosk, c.kiosk) << joined(c.arguments);
        EXPECT_EQ(line.options.idleSeconds, c.idleSeconds) << joined(c.arguments);
    }
}

TEST(CommandLine, TheRefusalNamesTheArgument) {
    EXPECT_NE(platform::parseCommandLine({"--zoom"}).refusal.find("--zoom"), std::string::npos);
    EXPECT_NE(platform::parseCommandLine({"--idle=abc"}).refusal.find("--idle=abc"), std::string::npos);
}

TEST(CommandLine, TheTableNamesEveryOption) {
    for (const std::string_view option : {"--fullscreen", "--kiosk", "--idle=SECONDS", "--help", "64"})
        EXPECT_NE(platform::OPTIONS_HELP.find(option), std::string_view::npos) << option;
}

}  // namespace
