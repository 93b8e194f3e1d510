#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace zepo {

/// What a wait can serve while it blocks (the shell's event queue): keys, serial input, paints.
class WaitEvents {
public:
    virtual ~WaitEvents() = default;
    /// Serves what has come already, without blocking; true if anything came that may end
    /// the wait (a key).
    virtual bool serve() = 0;
    /// Blocks until something comes (and serves it) or the real instant is reached.
    virtual void serveUntil(std::chrono::steady_clock::time_point instant) = 0;
};

/// An unsigned 32-bit count of milliseconds. Only differences of two counts mean anything;
/// they are taken modulo 2^32, so the count may wrap at any time.
class MillisecondClock {
public:
    virtual ~MillisecondClock() = default;

    virtual uint32_t nowMs() = 0;

    /// Returns once nowMs is no longer below the starting count plus n (n = 0 returns at once).
    /// Processes no messages; sleeps instead of spinning.
    void waitMs(uint16_t n);

    /// Blocks until nowMs reaches deadline (modulo 2^32; a deadline not ahead returns at once),
    /// serving events meanwhile when given. May return earlier: when an event came, or when a
    /// manual clock stops at an alarm. Callers look again.
    virtual void sleepUntil(uint32_t deadline, WaitEvents* events = nullptr) = 0;

    void startStopwatch() { m_stopwatchStart = nowMs(); }
    uint32_t stopwatchMs() { return nowMs() - m_stopwatchStart; }

private:
    uint32_t m_stopwatchStart = 0;
};

/// deadline lies ahead of now (modulo 2^32).
inline bool isBefore(uint32_t now, uint32_t deadline) {
    return static_cast<int32_t>(deadline - now) > 0;
}

/// The real clock: std::chrono::steady_clock cut to 32 bits.
class SteadyMillisecondClock : public MillisecondClock {
public:
    uint32_t nowMs() override;
    void sleepUntil(uint32_t deadline, WaitEvents* events = nullptr) override;
};

/// A clock that moves only when told to. Sleeping moves it to the deadline, or to the first
/// alarm before it: the stand-ins of keys and devices set alarms where something happens.
class ManualClock : public MillisecondClock {
public:
    explicit ManualClock(uint32_t start = 1000) : m_now(start) {}

    uint32_t nowMs() override { return m_now; }
    void sleepUntil(uint32_t deadline, WaitEvents* events = nullptr) override;
    void advance(uint32_t ms) { m_now += ms; }
    void set(uint32_t ms) { m_now = ms; }
    /// A sleep across atMs stops there.
    void alarmAt(uint32_t atMs) { m_alarms.push_back(atMs); }
    /// How many sleeps there were (a wait that spins shows as many).
    int sleeps() const { return m_sleeps; }

private:
    uint32_t m_now;
    std::vector<uint32_t> m_alarms;
    int m_sleeps = 0;
};

}  // namespace zepo
