// The window backends' key buffer and its wait for a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_queue.h"

namespace {

using platform::KeyQueue;

// What next() hands out for `reads` reads, with `events` the keys the event
// loop delivers one event at a time (an event with no key is an empty
// string) and a failed queue after the last event.
struct Reading {
    std::vector<int> keys;
    int shows = 0, events = 0;
};
Reading read(KeyQueue& queue, bool windowOpen, const std::vector<std::string>& events, int reads) {
    Reading reading;
    for (int i = 0; i < reads; ++i)
        reading.keys.push_back(queue.next(windowOpen, [&] { ++reading.shows; }, [&] {
            if (reading.events == static_cast<int>(events.size())) return false;
            for (const char c : events[reading.events]) queue.push(static_cast<std::uint8_t>(c));
            ++reading.events;
            return true;
        }));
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

}  // namespace
