/*
 * Presents the plotter to Qt's accessibility layer as a chart, with one extra child that exists
 * only as an interface: the point under the keyboard's cursor. Qt gets the chart from
 * plotterAccessibleFactory, and the chart registers its point once and keeps it for its own
 * lifetime. Whether the point is reported as a child depends on pointCursor().active, asked anew
 * at each query. PlotterAnnouncer is the pushing side: it sends events when the description or the
 * cursor has changed, and does nothing while nobody listens.
 */
#include "diagram/qt_plotter_accessible.h"

#include <QPointer>
#include <QWindow>

#include "diagram/plotter_keyboard.h"
#include "diagram/plotter_window.h"
#include "platform/qt_canvas.h"
#include "platform/qt_text.h"
#include "state/app_state.h"

namespace zepo {
namespace {

// Serves both the Description query and the announcer, so that the text announced as changed is
// the text a reader then fetches.
QString plotterDescription(const PlotterWidget& plotter) {
    return fromCp1252(Cp1252View(diagramDescription(plotter.app().diagram, plotter.mapping())));
}

/// The point under the keyboard's cursor. Its name is read from the plotter when asked.
class PlotterPointAccessible : public QAccessibleInterface {
public:
    explicit PlotterPointAccessible(PlotterWidget* plotter) : m_plotter(plotter) {}

    // The QPointer turns null when the widget is destroyed; the methods that need the plotter then
    // return empty values.
    bool isValid() const override { return !m_plotter.isNull(); }
    // The point has no QObject of its own, which is why it is registered by hand and its events
    // are built from the interface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_plotter ? m_plotter->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return m_plotter ? QAccessible::queryAccessibleInterface(m_plotter) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !m_plotter) return {};
        return fromCp1252(Cp1252View(
            spokenPoint(m_plotter->app(), m_plotter->mapping(), m_plotter->pointCursor())));
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.focused = m_plotter && m_plotter->hasFocus() && m_plotter->pointCursor().active;
        return s;
    }
    QRect rect() const override {
        if (!m_plotter) return {};
        const Rect r = pointCursorRect(m_plotter->mapping(), m_plotter->pointCursor());
        const double ratio = surfaceRatio(*m_plotter);
        // Rect's right and bottom lie just outside the area, whereas QRect's corner points belong
        // to it, hence the - 1: logical edges at 10 and 20 give the corners 10 and 19 and a width
        // of 10.
        const QRect logical(QPoint(toLogical(r.left, ratio), toLogical(r.top, ratio)),
                            QPoint(toLogical(r.right, ratio) - 1, toLogical(r.bottom, ratio) - 1));
        return QRect(m_plotter->mapToGlobal(logical.topLeft()), logical.size());
    }

private:
    QPointer<PlotterWidget> m_plotter;
};

/// The plotter as a chart. Its children are those of the widget (the status line) and, while
/// the keyboard's cursor is active, the point under it.
class PlotterAccessible : public QAccessibleWidget {
public:
    // Registering hands the point to Qt's accessibility cache, which owns it from then on. Only
    // the id is kept here, and the destructor uses it to have the point deleted.
    explicit PlotterAccessible(PlotterWidget* plotter)
        : QAccessibleWidget(plotter, QAccessible::Chart, QStringLiteral("PLOTTER")),
          m_point(QAccessible::registerAccessibleInterface(new PlotterPointAccessible(plotter))) {}
    ~PlotterAccessible() override { QAccessible::deleteAccessibleInterface(m_point); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return QStringLiteral("PLOTTER");
            case QAccessible::Description:
                return plotterDescription(*plotter());
            default:
                return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override {
        return QAccessibleWidget::childCount() + (plotter()->pointCursor().active ? 1 : 0);
    }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        // The point comes after the widget children: with one of those and an active cursor,
        // childCount() is 2 and the point has index 1. childCount(), child() and indexOfChild()
        // must agree on this.
        if (index == widgets && plotter()->pointCursor().active) return point();
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The base class knows nothing of the point, so it is answered for here, with -1 while the
        // cursor is inactive.
        if (child == point())
            return plotter()->pointCursor().active ? QAccessibleWidget::childCount() : -1;
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* focusChild() const override {
        return plotter()->hasFocus() && plotter()->pointCursor().active ? point() : nullptr;
    }

    QAccessibleInterface* point() const { return QAccessible::accessibleInterface(m_point); }

private:
    PlotterWidget* plotter() const { return static_cast<PlotterWidget*>(widget()); }

    QAccessible::Id m_point;
};

}  // namespace

// For an object of another class the null result lets Qt go on to its other factories.
QAccessibleInterface* plotterAccessibleFactory(const QString&, QObject* object) {
    auto* plotter = dynamic_cast<PlotterWidget*>(object);
    return plotter ? new PlotterAccessible(plotter) : nullptr;
}

void PlotterAnnouncer::drawn(PlotterWidget& plotter) {
    if (!m_events.listening()) return;
    const QString description = plotterDescription(plotter);
    // Compares with the text last announced, not last drawn: m_description stays as it is while
    // nobody listens, so changes made meanwhile are announced at the first drawing afterwards.
    if (description == m_description) return;
    m_description = description;
    QAccessibleEvent event(&plotter, QAccessible::DescriptionChanged);
    m_events.send(event);
}

void PlotterAnnouncer::cursorMoved(PlotterWidget& plotter) {
    if (!m_events.listening()) return;
    auto* chart = dynamic_cast<PlotterAccessible*>(QAccessible::queryAccessibleInterface(&plotter));
    if (!chart) return;
    // Focus goes first, so that the new name is reported for a point that already has it.
    for (const QAccessible::Event type : {QAccessible::Focus, QAccessible::NameChanged}) {
        QAccessibleEvent event(chart->point(), type);
        m_events.send(event);
    }
}

}  // namespace zepo
