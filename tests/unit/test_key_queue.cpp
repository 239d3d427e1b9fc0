// The window backends' key buffer and its wait for a key.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "key_queue.h"

namespace {

using platform::EventWait;
using platform::KeyQueue;

// What next() hands out for `reads` reads with no time limit, with `events`
// the keys the event loop delivers one event at a time (an event with no key
// is an empty string) and then `end`: a failed queue, or a wait that timed
// out (read as -1).
struct Reading {
    std::vector<int> keys;
    int shows = 0, events = 0;
    std::vector<int> limits;  // the limit of each wait for an event
};
Reading read(KeyQueue& queue, bool windowOpen, const std::vector<std::string>& events, int reads,
             int milliseconds = -1, EventWait end = EventWait::Failed) {
    Reading reading;
    for (int i = 0; i < reads; ++i) {
        const std::optional<std::uint8_t> key =
            queue.next(windowOpen, milliseconds, [&] { ++reading.shows; }, [&](int limit) {
                reading.limits.push_back(limit);
                if (reading.events == static_cast<int>(events.size())) return end;
                for (const char c : events[reading.events]) queue.push(static_cast<std::uint8_t>(c));
                ++reading.events;
                return EventWait::Handled;
            });
        reading.keys.push_back(key ? *key : -1);
    }
    return reading;
}

TEST(KeyQueue, HandsOutBufferedKeysFirstAndWaitsOnlyWhenEmpty) {
    KeyQueue queue;
    queue.push('a');
    queue.pushExtended(72);
    queue.push(platform::PcKeyCodes{1, {'b', 0}});
    const Reading buffered = read(queue, true, {}, 4);
    EXPECT_EQ(buffered.keys, (std::vector<int>{'a', 0, 72, 'b'}));
    EXPECT_EQ(buffered.shows, 0) << "no wait while keys are buffered";

    // Two events without a key, then one with two keys: one show, one wait.
    const Reading waited = read(queue, true, {"", "", "xy"}, 2);
    EXPECT_EQ(waited.keys, (std::vector<int>{'x', 'y'}));
    EXPECT_EQ(waited.shows, 1);
    EXPECT_EQ(waited.events, 3);
}

TEST(KeyQueue, WithNoWindowOrAFailedEventQueueTheKeyIsTheCloseButtons) {
    KeyQueue queue;
    const Reading closed = read(queue, false, {"k"}, 2);
    EXPECT_EQ(closed.keys, (std::vector<int>{0, platform::CLOSE_CODE}));
    EXPECT_EQ(closed.shows, 0);
    EXPECT_EQ(closed.events, 0);

    const Reading failed = read(queue, true, {""}, 2);
    EXPECT_EQ(failed.keys, (std::vector<int>{0, platform::CLOSE_CODE}));
    EXPECT_EQ(failed.shows, 1);

    queue.push('z');
    queue.clear();
    EXPECT_TRUE(queue.empty());
}

TEST(KeyQueue, AWaitWithATimeLimitEndsWithoutAKeyWhenTheWaitTimesOut) {
    KeyQueue queue;
    // Events without keys, then the time is up: no key, and the next read
    // waits again.
    const Reading idle = read(queue, true, {"", ""}, 1, 60000, EventWait::TimedOut);
    EXPECT_EQ(idle.keys, (std::vector<int>{-1}));
    EXPECT_EQ(idle.shows, 1);
    ASSERT_EQ(idle.limits.size(), 3u);
    // Each wait gets what is left of the limit: never more, never more than
    // the wait before, and (the test takes far less than a minute) not
    // nothing.
    for (std::size_t i = 0; i < idle.limits.size(); ++i) {
        EXPECT_LE(idle.limits[i], 60000) << i;
        EXPECT_GT(idle.limits[i], 0) << i;
        if (i > 0) {
            EXPECT_LE(idle.limits[i], idle.limits[i - 1]) << i;
        }
    }
    // A key within the limit is read as without one.
    const Reading typed = read(queue, true, {"", "x"}, 1, 60000, EventWait::TimedOut);
    EXPECT_EQ(typed.keys, (std::vector<int>{'x'}));
    // Buffered keys come without a wait, limit or not.
    queue.push('y');
    const Reading buffered = read(queue, true, {}, 1, 0, EventWait::TimedOut);
    EXPECT_EQ(buffered.keys, (std::vector<int>{'y'}));
    EXPECT_EQ(buffered.shows, 0);
    // Without a limit every wait is told FOREVER.
    const Reading unlimited = read(queue, true, {"", "z"}, 1);
    EXPECT_EQ(unlimited.limits, (std::vector<int>{-1, -1}));
}

}  // namespace
