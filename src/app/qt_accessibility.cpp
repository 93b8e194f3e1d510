#include "app/qt_accessibility.h"

#include <QAccessible>

#include "diagram/qt_plotter_accessible.h"
#include "table/qt_editor_accessible.h"

namespace zepo {

void installAccessibleInterfaces() {
    // Qt keeps each factory once however often it is installed.
    QAccessible::installFactory(editorAccessibleFactory);
    QAccessible::installFactory(plotterAccessibleFactory);
}

}  // namespace zepo
