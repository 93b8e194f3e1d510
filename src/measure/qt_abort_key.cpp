#include "measure/qt_abort_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <thread>

namespace zepo {
namespace {

/// User input that could start a command; dropped while a long operation runs.
bool isOtherUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

}  // namespace

QtAbortKey::QtAbortKey() = default;

QtAbortKey::~QtAbortKey() {
    if (m_depth > 0 && qApp) qApp->removeEventFilter(this);
}

void QtAbortKey::begin() {
    if (m_depth++ > 0 || !qApp) return;
    m_modalAtBegin = QApplication::activeModalWidget();
    m_pressed.clear();
    qApp->installEventFilter(this);
}

bool QtAbortKey::inNewModal(QObject* watched) const {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == m_modalAtBegin) return false;
    if (watched->isWidgetType()) return static_cast<QWidget*>(watched)->window() == modal;
    return watched->isWindowType() && static_cast<QObject*>(modal->windowHandle()) == watched;
}

void QtAbortKey::end() {
    if (m_depth == 0 || --m_depth > 0) return;
    if (qApp) qApp->removeEventFilter(this);
    replay();
}

bool QtAbortKey::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Every event of the program passes here: paints, timers and the port's notices go on
    // before anything costs.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
        type != QEvent::ShortcutOverride && !isOtherUserInput(type))
        return false;
    // A message box of the operation itself (its end, its failure) takes input as usual.
    if (inNewModal(watched)) return false;
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyPress) {
            m_pressed.insert(key->key());
        } else {
            // The release of a key pressed before the operation began (the Return that
            // closed its start box) is no new key: it goes on to its window at once.
            auto it = m_pressed.find(key->key());
            if (it == m_pressed.end()) return false;
            m_pressed.erase(it);
        }
        Collected c;
        c.target = watched;
        c.event.reset(static_cast<QKeyEvent*>(key->clone()));
        c.messages = type == QEvent::KeyPress && !key->text().isEmpty() ? 2 : 1;
        m_keys.push_back(std::move(c));
        return true;
    }
    if (type == QEvent::ShortcutOverride) {
        // Accepted overrides keep accelerators from firing; the key press follows.
        event->accept();
        return true;
    }
    if (isOtherUserInput(type)) {
        event->ignore();
        return true;
    }
    return false;
}

void QtAbortKey::collect() {
    if (qApp) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int QtAbortKey::waiting() const {
    int n = 0;
    for (const Collected& c : m_keys)
        n += c.messages - c.taken;
    return n;
}

bool QtAbortKey::pending() {
    begin();
    collect();
    const bool any = waiting() > 0;
    end();
    return any;
}

bool QtAbortKey::take() {
    begin();
    collect();
    bool took = false;
    while (!m_keys.empty() && !took) {
        Collected& c = m_keys.front();
        if (c.taken < c.messages) {
            ++c.taken;
            took = true;
        }
        if (c.taken == c.messages) m_keys.pop_front();
    }
    end();
    return took;
}

void QtAbortKey::sleepUntil(MillisecondClock& clock, uint32_t deadline) {
    if (!servesEvents()) {
        clock.sleepUntil(deadline);
        return;
    }
    clock.sleepUntil(deadline, this);
}

bool QtAbortKey::servesEvents() const {
    return m_depth > 0 && qApp;
}

bool QtAbortKey::serve() {
    const int before = waiting();
    collect();
    return waiting() > before;
}

void QtAbortKey::serveUntil(std::chrono::steady_clock::time_point instant) {
    // What has come already ends the blocking at once; the caller looks again after it.
    if (!m_alarm.arm(instant)) {
        // Without an alarm nothing would end the blocking at the deadline.
        collect();
        std::this_thread::sleep_until(instant);
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    m_alarm.disarm();
}

void QtAbortKey::replay() {
    std::deque<Collected> keys;
    keys.swap(m_keys);
    for (Collected& c : keys) {
        QObject* target = c.target ? c.target.data() : QApplication::focusWidget();
        if (!target) continue;
        // Posted, not sent: they arrive once the operation's command has returned, so that an
        // accelerator among them cannot start a command inside it.
        if (c.taken == 0) {
            QCoreApplication::postEvent(target, c.event.release());
        } else if (c.taken < c.messages) {
            // The key down went to the operation; its character stays for the window.
            QCoreApplication::postEvent(
                target, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, c.event->modifiers(),
                                      c.event->text()));
        }
    }
}

}  // namespace zepo
