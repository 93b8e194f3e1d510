#pragma once

// The plotter for assistive technology: a chart named and described by what it shows, and the
// keyboard's point cursor as its focused child, which says the point's values.

#include <QAccessibleWidget>
#include <QString>

#include "platform/qt_accessible_events.h"

class QObject;

namespace zepo {

class PlotterWidget;

/// The accessible interface for the plotter widget; Qt asks the factory for it.
QAccessibleInterface* plotterAccessibleFactory(const QString& className, QObject* object);

/// Tells assistive technology when the description changed and where the point cursor went.
class PlotterAnnouncer {
public:
    /// After a drawing: a description that changed is announced.
    void drawn(PlotterWidget& plotter);
    /// The point cursor moved: its point gets the focus and says its values.
    void cursorMoved(PlotterWidget& plotter);
    AccessibleEventSink& events() { return m_events; }

private:
    AccessibleEventSink m_events;
    QString m_description;
};

}  // namespace zepo
