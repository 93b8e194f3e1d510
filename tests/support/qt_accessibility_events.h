#pragma once

// Catches what a window tells assistive technology: the program's interfaces are installed and
// every event of the windows attached is kept with the texts of its object when it was sent.

#include <QAccessible>
#include <QString>
#include <vector>

#include "app/qt_accessibility.h"
#include "platform/qt_accessible_events.h"

namespace zepo::test {

struct CaughtEvent {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString value;
    QString description;
    int firstRow = -1;  ///< of a table model change
    int firstColumn = -1;
};

class AccessibilityEvents {
public:
    AccessibilityEvents() { installAccessibleInterfaces(); }

    /// The sink outlives nothing here: attach only sinks of windows that this object outlives.
    void attach(AccessibleEventSink& sink) {
        sink.catchWith([this](QAccessibleEvent& event) { keep(event); });
    }
    void clear() { m_caught.clear(); }
    /// The events of one type, in order.
    std::vector<CaughtEvent> of(QAccessible::Event type) const {
        std::vector<CaughtEvent> out;
        for (const CaughtEvent& e : m_caught)
            if (e.type == type) out.push_back(e);
        return out;
    }

private:
    void keep(QAccessibleEvent& event) {
        CaughtEvent e;
        e.type = event.type();
        if (QAccessibleInterface* iface = event.accessibleInterface()) {
            e.role = iface->role();
            e.name = iface->text(QAccessible::Name);
            e.value = iface->text(QAccessible::Value);
            e.description = iface->text(QAccessible::Description);
        }
        if (event.type() == QAccessible::TableModelChanged) {
            auto& change = static_cast<QAccessibleTableModelChangeEvent&>(event);
            e.firstRow = change.firstRow();
            e.firstColumn = change.firstColumn();
        }
        m_caught.push_back(e);
    }

    std::vector<CaughtEvent> m_caught;
};

}  // namespace zepo::test
