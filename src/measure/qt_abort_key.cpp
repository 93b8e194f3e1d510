#include "measure/qt_abort_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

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
    if (m_depth++ == 0 && qApp) qApp->installEventFilter(this);
}

void QtAbortKey::end() {
    if (m_depth == 0 || --m_depth > 0) return;
    if (qApp) qApp->removeEventFilter(this);
    replay();
}

bool QtAbortKey::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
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

void QtAbortKey::replay() {
    std::deque<Collected> keys;
    keys.swap(m_keys);
    for (Collected& c : keys) {
        QObject* target = c.target ? c.target.data() : QApplication::focusWidget();
        if (!target) continue;
        if (c.taken == 0) {
            QCoreApplication::sendEvent(target, c.event.get());
        } else if (c.taken < c.messages) {
            // The key down went to the operation; its character stays for the window.
            QKeyEvent character(QEvent::KeyPress, Qt::Key_unknown, c.event->modifiers(),
                                c.event->text());
            QCoreApplication::sendEvent(target, &character);
        }
    }
}

}  // namespace zepo
