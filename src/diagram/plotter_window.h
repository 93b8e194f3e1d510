#pragma once

// The plotter (PWND_PROC): an MDI child that draws the diagram on every paint into its own
// surface, reads coordinates into the status line, picks rows, zooms by dragging and undoes.
// DiagramWidget is the drawing part that the full-screen window shares.

#include <QImage>
#include <QMdiSubWindow>
#include <QPointF>
#include <QRect>
#include <QWidget>
#include <memory>

#include "diagram/plotter_keyboard.h"
#include "diagram/plotter_mouse.h"
#include "diagram/qt_plotter_accessible.h"
#include "model/diagram_state.h"
#include "platform/canvas.h"

class QAction;
class QMdiArea;
class QPainter;
class QRegion;

namespace zepo {

struct AppState;
class QtCanvas;

/// A widget whose client area shows the diagram: a paint of the whole client (or after
/// redraw) draws it anew, straight into the window's pixels where it can, else into a QImage
/// surface; a paint of a part copies what it covers of the surface, which is drawn first if
/// the screen is ahead of it.
class DiagramWidget : public QWidget {
public:
    explicit DiagramWidget(AppState& app, QWidget* parent = nullptr);
    ~DiagramWidget() override;

    /// What the last paint (and any drawing since) left on the surface, in physical pixels.
    const QImage& surface();
    /// The diagram is drawn anew on the next paint.
    void redraw();
    /// The point list grew by one point at its end: draws what that changes on the surface and
    /// shows that part, or redraws all where more changed.
    void drawAddedPoint();
    /// How many added points were drawn in part, without drawing the whole diagram.
    int pointsDrawnInPart() const { return m_pointsDrawnInPart; }

protected:
    void paintEvent(QPaintEvent* event) override;
    /// Called after the diagram was drawn on the surface, before it is shown.
    virtual void afterDrawing(QtCanvas&) {}
    /// Whether the surface may be drawn over in part now (nothing drawn over it meanwhile).
    virtual bool drawableInPart() const { return true; }
    /// The canvas on the surface, sized to the widget in physical pixels.
    QtCanvas& canvas();
    /// A mouse position as the surface's pixel under it.
    Point surfacePoint(QPointF logical) const;

    AppState& m_app;

private:
    void drawDiagramOn(QtCanvas& canvas);
    /// The whole diagram on c, as a paint of all of it draws it.
    void drawWhole(QtCanvas& c);
    /// The canvas on the surface, without catching up with the screen.
    QtCanvas& surfaceCanvas();
    /// Draws the whole diagram straight into the screen's pixels under region, when the
    /// painter paints into the window's backing store pixel for pixel; false otherwise.
    bool drawOnScreen(QPainter& painter, const QRegion& region);

    QImage m_surface;
    std::unique_ptr<QtCanvas> m_canvas;
    bool m_stale = true;  ///< the surface does not show the diagram as it is
    /// The screen shows the diagram drawn there directly; the surface is drawn when needed.
    bool m_surfaceBehind = false;
    QImage m_screenView;  ///< the widget's pixels within the backing store
    std::unique_ptr<QtCanvas> m_screenCanvas;
    int m_pointsDrawnInPart = 0;
    /// The mapping the surface shows.
    std::unique_ptr<DiagramState> m_shown;
};

/// Makes the one-line status window across the top of the plotter.
using StatusWindowFactory = QWidget* (*)(AppState& app, QWidget& parent);

/// The plotter's client area.
class PlotterWidget : public DiagramWidget {
public:
    PlotterWidget(AppState& app, StatusWindowFactory makeStatus, QWidget* parent = nullptr);

    const PlotterMouse& mouse() const { return m_mouse; }
    /// The mapping of this window's last drawing, which its mouse positions are read with.
    const DiagramState& mapping() const { return *m_mapping; }
    QWidget* statusWindow() const { return m_status; }
    AppState& app() const { return m_app; }
    /// The keyboard's cursor on the points of this window's last drawing.
    const PointCursor& pointCursor() const { return m_cursor; }
    /// Where the plotter's accessibility events go.
    AccessibleEventSink& accessibleEvents() { return m_announcer.events(); }

protected:
    void afterDrawing(QtCanvas& canvas) override;
    bool drawableInPart() const override { return !m_mouse.dragging; }
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The keys of the point cursor and the zoom; false for any other key.
    bool cursorKey(const QKeyEvent& event);

    PlotterMouse m_mouse;
    PointCursor m_cursor;
    PlotterAnnouncer m_announcer;
    std::unique_ptr<DiagramState> m_mapping;
    QWidget* m_status = nullptr;
};

/// The MDI child around the plotter: it cannot be closed, and its system menu leads to the
/// editor and toggles between filling the MDI client and the previous size.
class PlotterSubWindow : public QMdiSubWindow {
public:
    PlotterSubWindow(AppState& app, PlotterWidget* widget);

    bool fillsFrame() const { return m_fillsFrame; }
    /// The system menu's "&Vollbild" / "&Vorige Größe" item.
    QAction* sizeAction() const { return m_sizeAction; }
    /// The system menu's "Zum &Editor..." item (the close command).
    QAction* toEditorAction() const { return m_toEditorAction; }
    /// SC_MAXIMIZE: fill the MDI client, or return to the saved rectangle.
    void toggleSize();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void adaptSystemMenu();

    AppState& m_app;
    bool m_fillsFrame = false;
    QRect m_savedRect;
    QAction* m_sizeAction = nullptr;
    QAction* m_toEditorAction = nullptr;
};

/// Creates the MDI child "PLOTTER" with its status line at geometry (MDI client coordinates).
QMdiSubWindow* createPlotterWindow(AppState& app, QMdiArea& mdi, const QRect& geometry,
                                   StatusWindowFactory makeStatus);

}  // namespace zepo
