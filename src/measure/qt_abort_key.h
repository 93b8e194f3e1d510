#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <deque>
#include <memory>
#include <set>

#include "measure/abort_key.h"
#include "measure/qt_wake_alarm.h"

class QKeyEvent;
class QWidget;

namespace zepo {

/// AbortKey over the Qt event queue. While a long operation runs (begin..end) an
/// application-wide event filter collects every key press and release, drops the other user
/// input (mouse, wheel, shortcuts, close requests) so that no command can start inside the
/// operation, and lets paint events through. A press counts as two keyboard messages, its key
/// down and its character, a release as one: take removes the first message. At end the
/// messages not taken are posted to their windows: a press whose key down was taken arrives
/// as a press of Qt::Key_unknown carrying only its text, which the editor reads as a
/// character. The release of a key pressed before the operation began is no keyboard message
/// of it and passes. A modal window opened during the operation (its closing message box)
/// gets its input as usual.
class QtAbortKey : public QObject, public AbortKey, private WaitEvents {
public:
    QtAbortKey();
    ~QtAbortKey() override;

    bool pending() override;
    bool take() override;
    void begin() override;
    void end() override;
    /// Inside a long operation: blocks in the event queue, serving paints, serial input and
    /// posted events and collecting keys, until a key or anything else came or the deadline.
    /// Outside one nothing is served: it sleeps on the clock.
    void sleepUntil(MillisecondClock& clock, uint32_t deadline) override;
    bool servesEvents() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Collected {
        QPointer<QObject> target;
        std::unique_ptr<QKeyEvent> event;
        int messages = 0;  ///< keyboard messages it stands for (press with text 2, else 1)
        int taken = 0;     ///< of those, removed from the front
    };
    /// Serves what waits in the event queue, collecting keys.
    void collect();
    int waiting() const;
    void replay();

    /// Input for a modal window opened during the operation passes the filter.
    bool inNewModal(QObject* watched) const;

    bool serve() override;
    void serveUntil(std::chrono::steady_clock::time_point instant) override;

    QtWakeAlarm m_alarm;

    int m_depth = 0;
    QPointer<QWidget> m_modalAtBegin;
    /// Keys pressed during the operation whose release has not come yet.
    std::multiset<int> m_pressed;
    std::deque<Collected> m_keys;
};

}  // namespace zepo
