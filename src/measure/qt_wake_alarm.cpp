/*
 * Ends a blocking wait of the Qt event queue at a chosen instant by calling wakeUp on its
 * dispatcher from a helper thread. arm remembers the calling thread's dispatcher and starts the
 * helper when there is none yet; later calls only move the instant. On Linux the helper blocks in
 * read on a timerfd, elsewhere on a condition variable with the instant under a mutex. The
 * destructor raises m_quit, rouses the helper and joins it.
 */
#include "measure/qt_wake_alarm.h"

#include <QAbstractEventDispatcher>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#endif

namespace zepo {

#ifdef __linux__

namespace {

/// steady_clock is CLOCK_MONOTONIC here, as timerfd's clock.
itimerspec at(std::chrono::steady_clock::time_point instant) {
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(instant.time_since_epoch());
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(ns.count() / 1000000000);
    when.it_value.tv_nsec = static_cast<long>(ns.count() % 1000000000);
    // An all-zero it_value would disarm the timer instead of firing it, so instant zero becomes
    // one nanosecond.
    if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) when.it_value.tv_nsec = 1;
    return when;
}

}  // namespace

QtWakeAlarm::~QtWakeAlarm() {
    if (m_thread.joinable()) {
        m_quit = true;
        // An absolute time already reached expires at once, which ends the helper's blocking read;
        // m_quit is set first so that it then leaves the loop.
        const itimerspec now = at(std::chrono::steady_clock::now());
        ::timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &now, nullptr);
        m_thread.join();
    }
    if (m_timer >= 0) ::close(m_timer);
}

bool QtWakeAlarm::arm(std::chrono::steady_clock::time_point instant) {
    if (m_timer < 0) {
        m_dispatcher = QAbstractEventDispatcher::instance();
        if (!m_dispatcher) return false;
        m_timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
        if (m_timer < 0) return false;
        m_thread = std::thread([this] { run(); });
    }
    const itimerspec when = at(instant);
    return ::timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &when, nullptr) == 0;
}

void QtWakeAlarm::disarm() {
    if (m_timer < 0) return;
    const itimerspec off{};
    ::timerfd_settime(m_timer, 0, &off, nullptr);
}

void QtWakeAlarm::run() {
    while (!m_quit) {
        uint64_t expirations = 0;
        const ssize_t n = ::read(m_timer, &expirations, sizeof expirations);
        if (m_quit) break;
        if (n == sizeof expirations && m_dispatcher) m_dispatcher->wakeUp();
        if (n < 0 && errno != EINTR) break;
    }
}

#else

QtWakeAlarm::~QtWakeAlarm() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

bool QtWakeAlarm::arm(std::chrono::steady_clock::time_point instant) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) {
            m_dispatcher = QAbstractEventDispatcher::instance();
            if (!m_dispatcher) return false;
            m_thread = std::thread([this] { run(); });
        }
        m_instant = instant;
        m_armed = true;
    }
    m_changed.notify_one();
    return true;
}

void QtWakeAlarm::disarm() {
    std::lock_guard lock(m_mutex);
    // No notify is needed: the helper sleeps on to the old instant, finds m_armed false and then
    // waits without a deadline.
    m_armed = false;
}

void QtWakeAlarm::run() {
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (!m_armed) {
            m_changed.wait(lock);
            continue;
        }
        // The wait releases the mutex, so arm may store a new instant meanwhile; comparing with
        // this copy shows it, and the loop waits for the new one.
        const auto instant = m_instant;
        if (m_changed.wait_until(lock, instant) == std::cv_status::timeout && m_armed &&
            m_instant == instant) {
            m_armed = false;
            // Thread-safe: it only makes the interface thread's wait return.
            if (m_dispatcher) m_dispatcher->wakeUp();
        }
    }
}

#endif

}  // namespace zepo
