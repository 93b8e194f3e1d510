#include "diagram/plotter_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QWidget>

#include "app/status_window.h"

namespace zepo {

QMdiSubWindow* createPlotterWindow(AppState& app, QMdiArea& mdi, const QRect& geometry) {
    auto* widget = new QWidget;
    widget->setAutoFillBackground(true);
    createStatusWindow(app, *widget);
    QMdiSubWindow* sub = mdi.addSubWindow(widget);
    sub->setWindowTitle("PLOTTER");
    sub->setGeometry(geometry);
    sub->show();
    return sub;
}

}  // namespace zepo
