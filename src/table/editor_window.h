#pragma once

// The MDI child "EDITOR" (EWND_PROC): a widget that owns the editor's surface and turns Qt's
// events into the editor's core handlers. All drawing happens in the core, into the surface;
// the paint event only copies it to the screen.

#include <QImage>
#include <QMdiSubWindow>
#include <QWidget>
#include <memory>

#include "table/qt_editor_accessible.h"

class QMdiArea;
class QMenu;
class QScrollBar;

namespace zepo {

struct AppState;
class QtCanvas;

/// The editor's client: the surface at (0, 0) with the two scroll bars at its right and bottom.
class EditorWidget : public QWidget {
public:
    explicit EditorWidget(AppState& app, QWidget* parent = nullptr);
    ~EditorWidget() override;

    /// What the core drew (the client area, without the scroll bars), in physical pixels.
    const QImage& surface() const { return m_image; }
    /// Physical pixels per logical pixel of the surface.
    double ratio() const;
    QSize clientSize() const;
    QScrollBar* verticalBar() const { return m_vertical; }
    QScrollBar* horizontalBar() const { return m_horizontal; }
    /// The widget size that gives a client of the given size.
    QSize sizeForClient(QSize client) const;
    /// A new surface of the client's size at the screen's pixel ratio; the core draws into it
    /// from now on.
    void rebuildSurface();
    AppState& app() const { return m_app; }
    /// The core drew into the surface: what it drew is shown (what Qt uncovers it shows by
    /// itself), and what changed is told to assistive technology.
    void surfaceChanged();
    /// Where the editor's accessibility events go.
    AccessibleEventSink& accessibleEvents() { return m_announcer.events(); }
    /// Puts on the screen what the core drew into the surface since the last call.
    void showDrawn();
    /// While its creator sizes the window, resizes only rebuild the surface: the creator paints
    /// once when the size is final.
    void setSizing(bool sizing) { m_sizing = sizing; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void scrollAction(QScrollBar* bar, int action);
    void syncScrollBars();

    AppState& m_app;
    QImage m_image;
    std::unique_ptr<QtCanvas> m_canvas;
    QScrollBar* m_vertical;
    QScrollBar* m_horizontal;
    bool m_inSizeRule = false;
    bool m_sizing = false;
    QSize m_frame;  ///< the sub-window's size minus this widget's
    EditorAnnouncer m_announcer;
};

/// The sub-window around the editor: it minimises instead of closing, turns maximising into the
/// "&Vollbild" toggle and carries the editor's own system menu.
class EditorSubWindow : public QMdiSubWindow {
public:
    EditorSubWindow(AppState& app, QMdiArea& mdi);

    EditorWidget* editor() const { return m_editor; }
    /// "&Vollbild" / "&Vorige Größe": the whole MDI client, or the size before.
    void toggleFullSize();
    QAction* fullSizeAction() const { return m_fullSizeAction; }
    QAction* plotterDataAction() const { return m_plotterDataAction; }
    QAction* plotterAction() const { return m_plotterAction; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createSystemMenu();

    AppState& m_app;
    QMdiArea& m_mdi;
    EditorWidget* m_editor;
    QAction* m_fullSizeAction = nullptr;
    QAction* m_plotterDataAction = nullptr;
    QAction* m_plotterAction = nullptr;
    bool m_maximisePending = false;
};

/// Creates the MDI child "EDITOR" at (0, 0) with its size rule; the widget inside the returned
/// sub-window is the editor (EWND_PROC).
QMdiSubWindow* createEditorWindow(AppState& app, QMdiArea& mdi);

}  // namespace zepo
