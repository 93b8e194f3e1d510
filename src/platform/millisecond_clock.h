#pragma once

#include <cstdint>

namespace zepo {

/// An unsigned 32-bit count of milliseconds. Only differences of two counts mean anything;
/// they are taken modulo 2^32, so the count may wrap at any time.
class MillisecondClock {
public:
    virtual ~MillisecondClock() = default;

    virtual uint32_t nowMs() = 0;

    /// Returns once nowMs is no longer below the starting count plus n (n = 0 returns at once).
    /// Processes no messages.
    virtual void waitMs(uint16_t n);

    void startStopwatch() { m_stopwatchStart = nowMs(); }
    uint32_t stopwatchMs() { return nowMs() - m_stopwatchStart; }

protected:
    /// Called between two looks at the clock while waiting; a real clock gives up the core briefly.
    virtual void idle() {}

private:
    uint32_t m_stopwatchStart = 0;
};

/// The real clock: std::chrono::steady_clock cut to 32 bits.
class SteadyMillisecondClock : public MillisecondClock {
public:
    uint32_t nowMs() override;

protected:
    void idle() override;
};

/// A clock that moves only when told to; waiting moves it by the wait.
class ManualClock : public MillisecondClock {
public:
    explicit ManualClock(uint32_t start = 1000) : m_now(start) {}

    uint32_t nowMs() override { return m_now; }
    void waitMs(uint16_t n) override { m_now += n; }
    void advance(uint32_t ms) { m_now += ms; }
    void set(uint32_t ms) { m_now = ms; }

private:
    uint32_t m_now;
};

}  // namespace zepo
