#include "table/editor_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace zepo {

QMdiSubWindow* createEditorWindow(AppState&, QMdiArea& mdi) {
    auto* widget = new QWidget;
    widget->setAutoFillBackground(true);
    QMdiSubWindow* sub = mdi.addSubWindow(widget);
    sub->setWindowTitle("EDITOR");
    sub->setGeometry(0, 0, 320, 400);
    sub->show();
    return sub;
}

}  // namespace zepo
