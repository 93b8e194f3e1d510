#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class QAbstractEventDispatcher;
class QSocketNotifier;

namespace zepo {

/// Wakes the interface thread's event queue at an instant: the queue's own timers cannot be
/// relied on inside a long operation that was started from one of them, and they only count
/// whole milliseconds. On Linux a timerfd that the queue watches like any other descriptor
/// ends its blocking wait itself; elsewhere a thread of its own wakes the queue.
class QtWakeAlarm {
public:
    QtWakeAlarm();
    ~QtWakeAlarm();
    QtWakeAlarm(const QtWakeAlarm&) = delete;
    QtWakeAlarm& operator=(const QtWakeAlarm&) = delete;

    /// From the interface thread: wake its event queue at instant (once). False when the
    /// system refused the alarm; then nothing will wake the queue.
    bool arm(std::chrono::steady_clock::time_point instant);
    void disarm();

private:
#ifdef __linux__
    /// Takes the expiry off the timerfd, so that it no longer wakes anything.
    void expired();

    int m_timer = -1;  ///< a timerfd: arming costs one call, the wake-up no other thread
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_armed = false;  ///< set and not yet expired
#else
    void run();

    QAbstractEventDispatcher* m_dispatcher = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::chrono::steady_clock::time_point m_instant;
    bool m_armed = false;
#endif
};

}  // namespace zepo
