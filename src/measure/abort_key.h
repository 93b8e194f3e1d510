#pragma once

#include <cstdint>

#include "platform/millisecond_clock.h"

namespace zepo {

/// The check with which long operations notice that the user pressed a key. Keyboard messages
/// (key down, character, key up) queue up while the operation runs; pending looks without
/// removing, take removes the first one.
class AbortKey {
public:
    virtual ~AbortKey() = default;

    /// Whether any keyboard message waits; it stays queued.
    virtual bool pending() = 0;
    /// Removes one keyboard message, if there is one, and says whether there was.
    virtual bool take() = 0;

    /// A long operation starts: from here on keys are collected and no other user input
    /// reaches the program, until end(); a message box the operation shows meanwhile takes
    /// its input as usual. Calls nest.
    virtual void begin() {}
    /// The long operation has ended: the keys not taken go to the focused window once the
    /// command that ran it has returned.
    virtual void end() {}

    /// Blocks until nowMs of clock reaches deadline, or earlier once a new key (or anything
    /// else the shell serves meanwhile: serial input, paints) has come. Never spins; callers
    /// look again. Without a shell it only sleeps on the clock.
    virtual void sleepUntil(MillisecondClock& clock, uint32_t deadline) {
        clock.sleepUntil(deadline);
    }
    /// Whether sleepUntil serves events now (the shell, inside a long operation): then even a
    /// serial byte wakes it, and waits on the line may sleep there.
    virtual bool servesEvents() const { return false; }
};

/// No keyboard at all (core flows without a shell).
class NoAbortKey : public AbortKey {
public:
    bool pending() override { return false; }
    bool take() override { return false; }
};

/// begin() for the lifetime of the scope; end() on every way out.
class LongOperationScope {
public:
    explicit LongOperationScope(AbortKey& key) : m_key(key) { m_key.begin(); }
    ~LongOperationScope() { m_key.end(); }
    LongOperationScope(const LongOperationScope&) = delete;
    LongOperationScope& operator=(const LongOperationScope&) = delete;

private:
    AbortKey& m_key;
};

}  // namespace zepo
