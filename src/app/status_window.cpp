#include "app/status_window.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/qt_canvas.h"
#include "state/app_state.h"

namespace zepo {
namespace {

/// SWND_PROC: statusText at (0, 0) on light grey, in the default font.
class StatusWindow : public QWidget {
public:
    StatusWindow(AppState& app, QWidget& parent) : QWidget(&parent), m_app(app) {
        setObjectName("STATUS");
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // Only the part asked for: the window is far wider than the plotter it sits in.
        const QRect area = event->rect();
        if (area.isEmpty()) return;
        const double ratio = surfaceRatio(*this);
        const QSize size = physicalSize(area.size(), ratio);
        if (m_surface.size() != size) m_surface = QImage(size, QImage::Format_RGB32);
        QtCanvas canvas(m_surface, screenDeviceSize(ratio), FontUnits::LogicalPixels);
        const Colour grey = rgb(192, 192, 192);
        canvas.fillRect(Rect{0, 0, size.width(), size.height()}, grey);
        canvas.setBkColour(grey);
        canvas.setBkMode(BkMode::Opaque);
        canvas.setTextColour(rgb(0, 0, 0));
        canvas.textOut(-toPhysical(area.left(), ratio), -toPhysical(area.top(), ratio),
                       m_app.statusText.text());
        QPainter painter(this);
        drawSurface(painter, area.topLeft(), m_surface, ratio);
    }

private:
    AppState& m_app;
    QImage m_surface;
};

}  // namespace

QWidget* createStatusWindow(AppState& app, QWidget& parent) {
    return new StatusWindow(app, parent);
}

}  // namespace zepo
