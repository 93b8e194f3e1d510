#include "diagram/plotter_window.h"

#include <QAction>
#include <QBackingStore>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <cmath>
#include <optional>

#include "diagram/added_point.h"
#include "model/point_list.h"
#include "platform/qt_canvas.h"
#include "state/app_state.h"

namespace zepo {

// [SECTION] DiagramWidget

DiagramWidget::DiagramWidget(AppState& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_shown(std::make_unique<DiagramState>()) {
    // Every paint covers what it shows from the surface.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

DiagramWidget::~DiagramWidget() = default;

QtCanvas& DiagramWidget::canvas() {
    QtCanvas& c = surfaceCanvas();
    if (m_surfaceBehind) {
        m_surfaceBehind = false;
        drawWhole(c);
    }
    return c;
}

const QImage& DiagramWidget::surface() {
    canvas();
    return m_surface;
}

QtCanvas& DiagramWidget::surfaceCanvas() {
    const double ratio = surfaceRatio(*this);
    const QSize wanted = physicalSize(size(), ratio);
    if (!m_canvas || m_surface.size() != wanted || m_canvas->devicePixelRatio() != ratio) {
        // The canvas keeps the surface's bounds as its clip: make it anew with the surface.
        m_canvas.reset();
        m_surface = QImage(wanted, QImage::Format_RGB32);
        m_surface.fill(Qt::white);
        m_canvas = std::make_unique<QtCanvas>(m_surface, screenDeviceSize(ratio));
        m_stale = true;
    }
    return *m_canvas;
}

Point DiagramWidget::surfacePoint(QPointF logical) const {
    return physicalPoint(logical, surfaceRatio(*this));
}

void DiagramWidget::redraw() {
    m_stale = true;
    // Not under the windows on top (the status line): they show nothing of the diagram, and
    // an update there would paint them again too.
    update(QRegion(rect()) - childrenRegion());
}

void DiagramWidget::drawDiagramOn(QtCanvas& c) {
    const QSize size = physicalSize(this->size(), c.devicePixelRatio());
    paintDiagramWindow(m_app, c, size.width(), size.height(),
                       toPhysical(m_app.frame.menuBarHeight, c.devicePixelRatio()));
}

void DiagramWidget::drawAddedPoint() {
    if (m_stale || !isVisible() || !drawableInPart()) {
        redraw();
        return;
    }
    QtCanvas& c = surfaceCanvas();
    if (m_stale) {
        redraw();
        return;
    }
    // First the mapping alone (drawing nowhere), then, where it stays, everything again but
    // only within what the new point changes: there the pixels of the whole drawing.
    c.setBounds(Rect{});
    drawDiagramOn(c);
    c.clearBounds();
    const PointList noPoints{};
    const std::optional<Rect> area = addedPointArea(
        m_app.diagram, m_app.table.get(), m_app.currentPoints ? *m_app.currentPoints : noPoints,
        *m_shown, m_app.diagramState);
    if (!area) {
        redraw();
        return;
    }
    if (m_surfaceBehind) {
        // The screen has the last whole drawing, the surface not: with the mapping staying,
        // the whole new drawing is the screen's outside the area.
        m_surfaceBehind = false;
        drawWhole(c);
    } else {
        c.setBounds(*area);
        drawDiagramOn(c);
        c.clearBounds();
        afterDrawing(c);
        *m_shown = m_app.diagramState;
        c.takeDamage();
    }
    ++m_pointsDrawnInPart;
    if (area->width() > 0 && area->height() > 0) update(logicalRect(*area, c.devicePixelRatio()));
}

void DiagramWidget::drawWhole(QtCanvas& c) {
    drawDiagramOn(c);
    afterDrawing(c);
    *m_shown = m_app.diagramState;
    c.takeDamage();
}

void DiagramWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // A paint of all of it draws anew too, as it always has (a caller that changed the
    // diagram and asks for a repaint); a paint of a part only shows the surface.
    const bool whole = m_stale || event->rect().contains(rect());
    if (whole && drawOnScreen(painter, event->region())) {
        m_stale = false;
        return;
    }
    QtCanvas& c = surfaceCanvas();
    if (whole) {
        drawWhole(c);
        m_stale = false;
        m_surfaceBehind = false;
    } else {
        canvas();
    }
    for (const QRect& part : event->region())
        drawSurface(painter, part, m_surface, c.devicePixelRatio());
}

bool DiagramWidget::drawOnScreen(QPainter& painter, const QRegion& region) {
    // Drawn on the surface and copied, a whole diagram costs a second pass over its pixels
    // (reading and writing them again), as much as drawing it; so it goes to the screen
    // directly and the surface is drawn only when something needs it.
    if (region.rectCount() != 1 || !drawableInPart()) return false;
    QBackingStore* store = window()->backingStore();
    QPaintEngine* engine = painter.paintEngine();
    if (!store || !engine || engine->paintDevice() != store->paintDevice()) return false;  // a grab
    if (store->paintDevice()->devType() != QInternal::Image) return false;
    auto* screen = static_cast<QImage*>(store->paintDevice());
    const QImage::Format format = screen->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    const double ratio = surfaceRatio(*this);
    const QTransform& t = painter.deviceTransform();
    const QPointF origin = t.map(QPointF(0, 0));
    const QSize size = physicalSize(this->size(), ratio);
    if (t.type() > QTransform::TxScale || t.m11() != ratio || t.m22() != ratio ||
        origin.x() != std::floor(origin.x()) || origin.y() != std::floor(origin.y()) ||
        origin.x() < 0 || origin.y() < 0 || origin.x() + size.width() > screen->width() ||
        origin.y() + size.height() > screen->height())
        return false;
    // The painter on the backing store has made its pixels its own: bits() copies nothing.
    uchar* bits = screen->bits() + int(origin.y()) * screen->bytesPerLine() + int(origin.x()) * 4;
    if (!m_screenCanvas || m_screenView.constBits() != bits || m_screenView.size() != size ||
        m_screenView.bytesPerLine() != screen->bytesPerLine() ||
        m_screenCanvas->devicePixelRatio() != ratio) {
        m_screenCanvas.reset();
        m_screenView =
            QImage(bits, size.width(), size.height(), screen->bytesPerLine(), QImage::Format_RGB32);
        m_screenCanvas = std::make_unique<QtCanvas>(m_screenView, screenDeviceSize(ratio));
    }
    const QRect part = region.boundingRect();
    m_screenCanvas->setBounds(Rect{toPhysical(part.left(), ratio), toPhysical(part.top(), ratio),
                                   toPhysical(part.right() + 1, ratio),
                                   toPhysical(part.bottom() + 1, ratio)});
    drawWhole(*m_screenCanvas);
    m_screenCanvas->clearBounds();
    m_surfaceBehind = true;
    return true;
}

// [SECTION] PlotterWidget

PlotterWidget::PlotterWidget(AppState& app, StatusWindowFactory makeStatus, QWidget* parent)
    : DiagramWidget(app, parent), m_mapping(std::make_unique<DiagramState>()) {
    setObjectName("PLOTTER");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    m_status = makeStatus(app, *this);
    m_status->setGeometry(0, 0, 32000, m_app.frame.menuBarHeight);
}

void PlotterWidget::afterDrawing(QtCanvas& c) {
    // Mouse positions are read with this window's own mapping, even when another drawing (the
    // full-screen window, a printout) has overwritten the shared state since.
    *m_mapping = m_app.diagramState;
    redrawDragRectangle(m_mouse, c);
    clampPointCursor(m_cursor, *m_mapping);
    if (m_cursor.active) c.drawFocusRect(pointCursorRect(*m_mapping, m_cursor));
    m_announcer.drawn(*this);
}

void PlotterWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The cursor is drawn only while the keys can move it.
    if (!m_cursor.active) return;
    m_cursor.active = false;
    redraw();
}

bool PlotterWidget::cursorKey(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    std::optional<PointStep> step;
    switch (event.key()) {
        case Qt::Key_Left:
            step = PointStep::Previous;
            break;
        case Qt::Key_Right:
            step = PointStep::Next;
            break;
        case Qt::Key_Home:
            step = PointStep::First;
            break;
        case Qt::Key_End:
            step = PointStep::Last;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            pickCursorRow(m_app, *m_mapping, m_cursor);
            return true;
        case Qt::Key_Plus:
            zoomAroundCursor(m_app, *m_mapping, m_cursor, Zoom::In);
            return true;
        case Qt::Key_Minus:
            zoomAroundCursor(m_app, *m_mapping, m_cursor, Zoom::Out);
            return true;
        default:
            return false;
    }
    if (movePointCursor(m_cursor, *m_mapping, *step)) {
        showCursorPoint(m_app, m_cursor);
        m_announcer.cursorMoved(*this);
    }
    // The cursor is drawn with the diagram (inverted), so the whole diagram is drawn anew.
    redraw();
    return true;
}

void PlotterWidget::mouseMoveEvent(QMouseEvent* event) {
    const Point p = surfacePoint(event->position());
    plotterMouseMove(m_app, *m_mapping, m_mouse, canvas(), p.x, p.y);
    setCursor(m_mouse.inPlotArea ? Qt::CrossCursor : Qt::ArrowCursor);
    if (m_mouse.dragging) redraw();
}

void PlotterWidget::mousePressEvent(QMouseEvent* event) {
    const Point p = surfacePoint(event->position());
    if (event->button() == Qt::LeftButton) {
        plotterButtonDown(m_app, *m_mapping, m_mouse, p.x, p.y);
    } else if (event->button() == Qt::RightButton) {
        restorePoints(m_app);
    } else {
        QWidget::mousePressEvent(event);
    }
}

void PlotterWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    plotterButtonUp(m_app, *m_mapping, m_mouse, canvas());
    redraw();
}

void PlotterWidget::keyPressEvent(QKeyEvent* event) {
    if (cursorKey(*event)) return;
    if (event->text() == QStringLiteral(" ")) {
        m_app.windows().activateEditor();
    } else if (event->key() == Qt::Key_Escape) {
        restorePoints(m_app);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void PlotterWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_status->setGeometry(0, 0, 32000, m_app.frame.menuBarHeight);
}

// [SECTION] PlotterSubWindow

PlotterSubWindow::PlotterSubWindow(AppState& app, PlotterWidget* widget) : m_app(app) {
    setWidget(widget);
    setWindowTitle("PLOTTER");
    adaptSystemMenu();
}

void PlotterSubWindow::adaptSystemMenu() {
    QMenu* menu = systemMenu();
    if (!menu) return;
    for (QAction* action : menu->actions()) {
        if (action->text() == QMdiSubWindow::tr("&Close")) {
            m_toEditorAction = action;
        } else if (action->text() == QMdiSubWindow::tr("Ma&ximize")) {
            m_sizeAction = action;
        }
    }
    // Closing leads to the editor, as the space key does.
    if (!m_toEditorAction) m_toEditorAction = menu->addAction(QString());
    disconnect(m_toEditorAction, &QAction::triggered, nullptr, nullptr);
    m_toEditorAction->setText(QStringLiteral("Zum &Editor..."));
    connect(m_toEditorAction, &QAction::triggered, this,
            [this] { m_app.windows().activateEditor(); });

    if (!m_sizeAction) m_sizeAction = menu->addAction(QString());
    disconnect(m_sizeAction, &QAction::triggered, nullptr, nullptr);
    m_sizeAction->setText(QStringLiteral("&Vollbild"));
    connect(m_sizeAction, &QAction::triggered, this, [this] { toggleSize(); });

    // This menu has no task-list item to rename; the item that switches to the next child, the
    // editor, is added instead.
    menu->addSeparator();
    QAction* next = menu->addAction(QStringLiteral("&Editor"));
    next->setObjectName("nextWindow");
    connect(next, &QAction::triggered, this, [this] { m_app.windows().activateEditor(); });
}

void PlotterSubWindow::toggleSize() {
    if (isMinimized()) showNormal();
    if (m_fillsFrame) {
        setGeometry(m_savedRect);
        m_sizeAction->setText(QStringLiteral("&Vollbild"));
    } else {
        m_savedRect = geometry();  // relative to the MDI client
        const QSize client = mdiArea() ? mdiArea()->viewport()->size() : size();
        setGeometry(QRect(QPoint(0, 0), client));
        m_sizeAction->setText(QStringLiteral("&Vorige Größe"));
    }
    m_fillsFrame = !m_fillsFrame;
}

void PlotterSubWindow::closeEvent(QCloseEvent* event) {
    // The plotter lives as long as the program: closing only minimises it.
    event->ignore();
    showMinimized();
}

void PlotterSubWindow::changeEvent(QEvent* event) {
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMaximized()) return;
    // The title bar's maximise button stands for the size toggle, not the maximised state:
    // back to normal once the state change is over, then toggle.
    QTimer::singleShot(0, this, [this] {
        if (!isMaximized()) return;
        showNormal();
        toggleSize();
    });
}

// [SECTION] Creation

QMdiSubWindow* createPlotterWindow(AppState& app, QMdiArea& mdi, const QRect& geometry,
                                   StatusWindowFactory makeStatus) {
    auto* sub = new PlotterSubWindow(app, new PlotterWidget(app, makeStatus));
    mdi.addSubWindow(sub);
    sub->setGeometry(geometry);
    sub->show();
    return sub;
}

}  // namespace zepo
