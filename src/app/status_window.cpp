#include "app/status_window.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "platform/qt_canvas.h"
#include "state/app_state.h"

namespace zepo {
namespace {

/// SWND_PROC: statusText at (0, 0) on light grey, in the default font.
class StatusWindow : public QWidget {
public:
    StatusWindow(AppState& app, QWidget& parent) : QWidget(&parent), m_app(app) {
        setObjectName("STATUS");
        // Qt no longer clears the background, so paintEvent has to fill the whole area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // Only the part asked for: the window is far wider than the plotter it sits in.
        const QRect area = event->rect();
        if (area.isEmpty()) return;
        const double ratio = surfaceRatio(*this);
        const QSize size = physicalSize(area.size(), ratio);
        // One canvas for as long as the surface keeps its size: its font and the stamp of the
        // text stay from one paint to the next.
        if (!m_canvas || m_surface.size() != size || m_canvas->devicePixelRatio() != ratio) {
            m_canvas.reset();
            m_surface = QImage(size, QImage::Format_RGB32);
            m_canvas = std::make_unique<QtCanvas>(m_surface, screenDeviceSize(ratio),
                                                  FontUnits::LogicalPixels);
        }
        QtCanvas& canvas = *m_canvas;
        const Colour grey = rgb(192, 192, 192);
        canvas.fillRect(Rect{0, 0, size.width(), size.height()}, grey);
        canvas.setBkColour(grey);
        canvas.setBkMode(BkMode::Opaque);
        canvas.setTextColour(rgb(0, 0, 0));
        canvas.textOut(-toPhysical(area.left(), ratio), -toPhysical(area.top(), ratio),
                       m_app.statusText.text());
        canvas.takeDamage();  // all of it is shown below
        QPainter painter(this);
        drawSurface(painter, area.topLeft(), m_surface, ratio);
    }

private:
    AppState& m_app;
    QImage m_surface;
    std::unique_ptr<QtCanvas> m_canvas;
};

}  // namespace

QWidget* createStatusWindow(AppState& app, QWidget& parent) {
    // The parent owns the widget and deletes it.
    return new StatusWindow(app, parent);
}

}  // namespace zepo
