#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "measure/qt_wake_alarm.h"

namespace zepo {
namespace {

using Steady = std::chrono::steady_clock;

/// Wakes the event queue again and again once a blocking wait is still stuck after ten
/// seconds, and says so: a broken alarm fails the test instead of hanging it.
class Rescue {
public:
    Rescue() : m_dispatcher(QAbstractEventDispatcher::instance()) {
        m_thread = std::thread([this] {
            std::unique_lock lock(m_mutex);
            auto wait = std::chrono::milliseconds(10000);
            while (!m_done.wait_for(lock, wait, [this] { return m_over; })) {
                m_rescued = true;
                m_dispatcher->wakeUp();
                wait = std::chrono::milliseconds(10);
            }
        });
    }
    ~Rescue() {
        {
            std::lock_guard lock(m_mutex);
            m_over = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    bool rescued() {
        std::lock_guard lock(m_mutex);
        return m_rescued;
    }

private:
    QAbstractEventDispatcher* m_dispatcher;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_over = false;
    bool m_rescued = false;
    std::thread m_thread;
};

/// An alarm whose instant has come ends a blocking wait for events, from wherever the wait
/// runs: a long operation started by a timer's timeout, by a posted event (the Dauerlauf's
/// next run), by a descriptor's notice, or at the top. Nothing else would end these waits.
TEST(WakeAlarm, AnAlarmThatIsDueEndsTheBlockingWaitWhereverItRuns) {
    enum class From { Top, Timer, PostedEvent, Descriptor };
    for (const From from : {From::Top, From::Timer, From::PostedEvent, From::Descriptor}) {
        SCOPED_TRACE(static_cast<int>(from));
        QtWakeAlarm alarm;
        int woken = 0;
        auto operation = [&] {
            for (int i = 0; i < 3; ++i) {  // the same alarm again and again, as samples do
                const Steady::time_point instant = Steady::now();
                ASSERT_TRUE(alarm.arm(instant));
                QCoreApplication::processEvents(QEventLoop::AllEvents |
                                                QEventLoop::WaitForMoreEvents);
                EXPECT_GE(Steady::now(), instant);
                alarm.disarm();
                ++woken;
            }
        };
        Rescue rescue;
        int fds[2] = {-1, -1};
        ASSERT_EQ(::pipe(fds), 0);
        QSocketNotifier byte(fds[0], QSocketNotifier::Read);
        bool ran = false;
        auto once = [&] {
            if (ran) return;
            ran = true;
            operation();
        };
        QTimer timer;
        switch (from) {
            case From::Top:
                once();
                break;
            case From::Timer:
                QObject::connect(&timer, &QTimer::timeout, once);
                timer.start(0);
                break;
            case From::PostedEvent:
                QMetaObject::invokeMethod(&timer, once, Qt::QueuedConnection);
                break;
            case From::Descriptor:
                QObject::connect(&byte, &QSocketNotifier::activated, [&] {
                    char c = 0;
                    ASSERT_EQ(::read(fds[0], &c, 1), 1);  // else the pipe ends every wait
                    once();
                });
                ASSERT_EQ(::write(fds[1], "x", 1), 1);
                break;
        }
        while (!ran && !rescue.rescued())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        timer.stop();
        byte.setEnabled(false);
        ::close(fds[0]);
        ::close(fds[1]);
        EXPECT_FALSE(rescue.rescued());
        EXPECT_EQ(woken, 3);
    }
}

}  // namespace
}  // namespace zepo
