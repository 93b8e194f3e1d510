/*
 * Checks two clocks that sleep towards a deadline on a 32-bit millisecond count that wraps. The
 * manual clock's tests set alarms first, then sleep, then read where the count stopped, so no real
 * time passes. A scripted event source answers whether something has come and counts the calls,
 * which shows that the manual clock asks without blocking and that the steady one blocks only when
 * the deadline is ahead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/millisecond_clock.h"

namespace zepo {
namespace {

/// Events that have something waiting, or not; counts how it was asked.
class ScriptedEvents : public WaitEvents {
public:
    explicit ScriptedEvents(bool somethingCame) : m_came(somethingCame) {}
    bool serve() override {
        ++serves;
        return m_came;
    }
    // Returns at once, so the test with a deadline 60 seconds ahead does not take 60 seconds.
    void serveUntil(std::chrono::steady_clock::time_point) override { ++blocks; }
    int serves = 0;
    int blocks = 0;

private:
    bool m_came;
};

TEST(ManualClock, SleepingStopsAtTheDeadlineOrTheFirstAlarmBeforeIt) {
    struct Case {
        std::string name;
        uint32_t start;
        uint32_t deadline;
        std::vector<uint32_t> alarms;
        uint32_t expected;
    };
    // Ahead and behind go by the wrapped difference: from 0xFFFFFF00 to 0x100 is 0x200, so that
    // deadline lies 512 ms ahead although its number is smaller.
    const std::vector<Case> cases = {
        {"no alarm: the deadline", 1000, 3000, {}, 3000},
        {"an alarm before it", 1000, 3000, {1700}, 1700},
        {"the first of several", 1000, 3000, {2500, 1200, 2900}, 1200},
        {"an alarm after it is no reason to stop", 1000, 3000, {3500}, 3000},
        {"an alarm already passed", 1000, 3000, {900}, 3000},
        {"a deadline not ahead returns at once", 1000, 1000, {}, 1000},
        {"a deadline behind returns at once", 1000, 400, {}, 1000},
        {"across the wrap of the count", 0xFFFFFF00u, 0x100u, {}, 0x100u},
        {"an alarm across the wrap", 0xFFFFFF00u, 0x100u, {0x10u}, 0x10u},
        {"an alarm before the wrap", 0xFFFFFF00u, 0x100u, {0xFFFFFFF0u}, 0xFFFFFFF0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock(c.start);
        for (uint32_t a : c.alarms)
            clock.alarmAt(a);
        clock.sleepUntil(c.deadline);
        EXPECT_EQ(clock.nowMs(), c.expected);
        // A call counts as one sleep even when the deadline is not ahead and the count stays put.
        EXPECT_EQ(clock.sleeps(), 1);
    }
}

TEST(ManualClock, AnAlarmStopsOnlyOneSleepAndWaitMsStillWaitsItsWhole) {
    ManualClock clock(0);
    clock.alarmAt(30);
    clock.sleepUntil(100);
    EXPECT_EQ(clock.nowMs(), 30u);
    clock.sleepUntil(100);
    EXPECT_EQ(clock.nowMs(), 100u);

    clock.alarmAt(105);
    clock.waitMs(10);  // the alarm interrupts the sleep, not the wait
    EXPECT_EQ(clock.nowMs(), 110u);
    clock.waitMs(0);
    EXPECT_EQ(clock.nowMs(), 110u);
}

TEST(ManualClock, WhatHasComeAlreadyEndsTheSleepWithoutMovingTheClock) {
    ManualClock clock(0);
    ScriptedEvents key(true);
    clock.sleepUntil(500, &key);
    EXPECT_EQ(clock.nowMs(), 0u);
    EXPECT_EQ(key.serves, 1);

    ScriptedEvents nothing(false);
    clock.sleepUntil(500, &nothing);
    EXPECT_EQ(clock.nowMs(), 500u);
    EXPECT_EQ(nothing.serves, 1);
    EXPECT_EQ(nothing.blocks, 0);  // a manual clock never blocks on real time
}

TEST(SteadyMillisecondClock, ADeadlineNotAheadNeitherSleepsNorBlocks) {
    SteadyMillisecondClock clock;
    ScriptedEvents events(false);
    const uint32_t now = clock.nowMs();
    clock.sleepUntil(now - 5, &events);
    // The difference from now wraps to 0x80000001, which is -2147483647 as a signed number, so a
    // deadline this far back must still count as behind.
    clock.sleepUntil(now - 0x7FFFFFFFu, &events);
    EXPECT_EQ(events.blocks, 0);
    // One ahead blocks in the events, once, to the instant the count reaches it.
    clock.sleepUntil(clock.nowMs() + 60000, &events);
    EXPECT_EQ(events.blocks, 1);
}

}  // namespace
}  // namespace zepo
