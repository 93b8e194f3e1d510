#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class QAbstractEventDispatcher;

namespace zepo {

/// Wakes the interface thread's event queue at an instant, from a thread of its own: the
/// queue's own timers cannot be relied on inside a long operation that was started from one
/// of them, but a wake-up always ends a blocking wait for events.
class QtWakeAlarm {
public:
    QtWakeAlarm() = default;
    ~QtWakeAlarm();
    QtWakeAlarm(const QtWakeAlarm&) = delete;
    QtWakeAlarm& operator=(const QtWakeAlarm&) = delete;

    /// From the interface thread: wake its event queue at instant (once). False when the
    /// system refused the alarm; then nothing will wake the queue.
    bool arm(std::chrono::steady_clock::time_point instant);
    void disarm();

private:
    void run();

    QAbstractEventDispatcher* m_dispatcher = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};
#ifdef __linux__
    int m_timer = -1;  ///< a timerfd: arming costs the interface thread one call, no wake-up
#else
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::chrono::steady_clock::time_point m_instant;
    bool m_armed = false;
#endif
};

}  // namespace zepo
