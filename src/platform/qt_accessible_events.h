#pragma once

// Where a window's own accessibility events go: to Qt's accessibility while assistive
// technology listens, or to a catcher a test puts in (Qt drops every event on a platform
// without an accessibility bridge, such as the offscreen one).

#include <QAccessible>
#include <functional>
#include <utility>

namespace zepo {

class AccessibleEventSink {
public:
    using Catcher = std::function<void(QAccessibleEvent&)>;

    /// Whether anyone listens; the events are worth making only then.
    bool listening() const { return m_catcher || QAccessible::isActive(); }
    void send(QAccessibleEvent& event) const {
        if (m_catcher)
            m_catcher(event);
        else
            QAccessible::updateAccessibility(&event);
    }
    void catchWith(Catcher catcher) { m_catcher = std::move(catcher); }

private:
    Catcher m_catcher;
};

}  // namespace zepo
