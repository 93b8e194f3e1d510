/*
 * Waits on a wrapping 32-bit millisecond count: waitMs loops over a virtual sleep that may return
 * early, on real time or a hand-moved count.
 */
#include "platform/millisecond_clock.h"

#include <algorithm>
#include <thread>

namespace zepo {
namespace {

using Steady = std::chrono::steady_clock;

int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now().time_since_epoch())
        .count();
}

}  // namespace

void MillisecondClock::waitMs(uint16_t n) {
    const uint32_t deadline = nowMs() + n;
    while (isBefore(nowMs(), deadline))
        sleepUntil(deadline);
}

uint32_t SteadyMillisecondClock::nowMs() {
    return static_cast<uint32_t>(steadyMs());
}

void SteadyMillisecondClock::sleepUntil(uint32_t deadline, WaitEvents* events) {
    const int64_t now = steadyMs();
    // The signed difference survives the wrap: deadline 5 at count 4294967290 is 11 ms ahead.
    const auto ahead = static_cast<int32_t>(deadline - static_cast<uint32_t>(now));
    if (ahead <= 0) return;
    // The instant the count turns to deadline: exact, so a wake-up is never a millisecond late.
    const Steady::time_point instant{std::chrono::milliseconds(now + ahead)};
    if (events)
        events->serveUntil(instant);
    else
        std::this_thread::sleep_until(instant);
}

void ManualClock::sleepUntil(uint32_t deadline, WaitEvents* events) {
    ++m_sleeps;
    // A served event ends the sleep with the count unmoved.
    if (events && events->serve()) return;
    if (!isBefore(m_now, deadline)) return;
    uint32_t until = deadline;
    // The earliest alarm strictly between wins: sleeping from 1000 to 1050 with alarms 1030 and
    // 1020 stops at 1020.
    for (uint32_t alarm : m_alarms)
        if (isBefore(m_now, alarm) && isBefore(alarm, until)) until = alarm;
    m_now = until;
    // Alarms reached or already behind go; 1030 stays for the next sleep.
    std::erase_if(m_alarms, [this](uint32_t alarm) { return !isBefore(m_now, alarm); });
}

}  // namespace zepo
