/*
 * Makes a wait blocked in the Qt event queue return at a given instant. On Linux a timerfd watched
 * by a socket notifier causes the event; elsewhere a thread sleeps on a condition variable and
 * wakes the dispatcher. Either is created by the first successful arm and then reused, and a later
 * arm replaces the instant set before.
 */
#include "measure/qt_wake_alarm.h"

#include <QAbstractEventDispatcher>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#endif

namespace zepo {

QtWakeAlarm::QtWakeAlarm() = default;

#ifdef __linux__

namespace {

/// steady_clock is CLOCK_MONOTONIC here, as timerfd's clock.
itimerspec at(std::chrono::steady_clock::time_point instant) {
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(instant.time_since_epoch());
    itimerspec when{};
    // 2500000000 ns, for example, become 2 s and 500000000 ns.
    when.it_value.tv_sec = static_cast<time_t>(ns.count() / 1000000000);
    when.it_value.tv_nsec = static_cast<long>(ns.count() % 1000000000);
    // An all-zero it_value would disarm the timer instead of setting it, so instant zero becomes 1
    // ns.
    if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) when.it_value.tv_nsec = 1;
    return when;
}

}  // namespace

QtWakeAlarm::~QtWakeAlarm() {
    // The notifier goes first, as it watches the descriptor closed next.
    m_notifier.reset();
    if (m_timer >= 0) ::close(m_timer);
}

bool QtWakeAlarm::arm(std::chrono::steady_clock::time_point instant) {
    if (m_timer < 0) {
        if (!QAbstractEventDispatcher::instance()) return false;
        m_timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
        if (m_timer < 0) return false;
        // Created on the interface thread: its event queue watches the descriptor.
        m_notifier = std::make_unique<QSocketNotifier>(m_timer, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                         [this] { expired(); });
    }
    const itimerspec when = at(instant);
    // The time is absolute, so an instant already past expires at once.
    m_armed = ::timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &when, nullptr) == 0;
    return m_armed;
}

void QtWakeAlarm::disarm() {
    // One that expired was taken off already; setting the timer also drops an expiry not
    // yet served.
    if (m_timer < 0 || !m_armed) return;
    const itimerspec off{};
    ::timerfd_settime(m_timer, 0, &off, nullptr);
    m_armed = false;
}

// The read takes the expiry off the descriptor, which would otherwise stay readable and keep
// waking the event queue.
void QtWakeAlarm::expired() {
    uint64_t expirations = 0;
    ssize_t n = 0;
    do {
        n = ::read(m_timer, &expirations, sizeof expirations);
    } while (n < 0 && errno == EINTR);
    // A look that finds nothing (a stale notice) leaves an armed alarm armed.
    if (n == sizeof expirations) m_armed = false;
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
    // Wakes the thread from either wait, so that it takes up the new instant even if it is
    // earlier.
    m_changed.notify_one();
    return true;
}

void QtWakeAlarm::disarm() {
    std::lock_guard lock(m_mutex);
    // No notice is needed: at the old instant run finds m_armed false and goes back to waiting
    // without a deadline.
    m_armed = false;
}

void QtWakeAlarm::run() {
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (!m_armed) {
            m_changed.wait(lock);
            continue;
        }
        // A copy, because the wait releases the mutex and arm may change m_instant meanwhile. Only
        // a time-out with the alarm still armed for this same instant counts; otherwise the loop
        // looks at the state again.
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
