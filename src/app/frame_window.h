#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

#include "platform/window_host.h"

class QMdiArea;
class QMdiSubWindow;
class QAction;

namespace zepo {

struct AppState;

/// The menu bar, which can show one title highlighted (inverted) while its command runs.
class FrameMenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;
    void setHighlighted(int position);
    int highlighted() const { return m_highlighted; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_highlighted = -1;
};

/// The frame "MDI" (HWND_PROC): menu, accelerators, the MDI client with the editor and the
/// plotter, command dispatch.
class FrameWindow : public QMainWindow, public WindowHost {
public:
    explicit FrameWindow(AppState& app);
    ~FrameWindow() override;

    /// The create message: fonts, diagram settings and point lists. False when memory is short.
    bool create();
    /// A menu command or accelerator.
    void command(int id);
    /// Start-up command 24339: the table, then the editor and the plotter.
    void startUp();

    QMdiArea* mdiArea() const { return m_mdi; }
    QMdiSubWindow* editorWindow() const { return m_editor; }
    QMdiSubWindow* plotterWindow() const { return m_plotter; }
    FrameMenuBar* frameMenuBar() const { return m_menuBar; }
    /// The command id of a menu action, or -1.
    static int commandOf(const QAction* action);
    /// The last command that ran, -1 before the first.
    int lastCommand() const { return m_lastCommand; }
    /// True while a command runs (a measurement, a dialog, a question of one).
    bool commandRunning() const { return m_commandDepth > 0; }

    // WindowHost.
    void updateEditor() override;
    void repaintPlotter() override;
    void showAddedPoint() override;
    void repaintStatus() override;
    void activateEditor() override;
    void activatePlotter() override;
    void setPlotterCaption(Cp1252View caption) override;
    bool editorMinimised() const override { return m_editor && m_editor->isMinimized(); }
    void processPaintEvents() override;
    std::string plotterPicture(PictureFormat format) override;
    void closeFrame() override;
    void highlightMenuTitle(int position, bool on) override;
    void openFullScreen() override;
    void cascadeChildren() override;
    void arrangeIcons() override;
    void sideBySide() override;
    void windowMenuEntry(int child) override;
    void systemCommand(int command) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void createMdiClient();
    void createAccelerators();
    void createJournalTimer();
    void updateWindowMenu();
    /// "&Rückgängig" and "&Wiederholen" greyed when there is nothing to take back or make again.
    void updateUndoEntries(QMenu& menu);
    QMdiSubWindow* activeChild() const;
    void activateNextChild();

    AppState& m_app;
    FrameMenuBar* m_menuBar = nullptr;
    QMdiArea* m_mdi = nullptr;
    QPointer<QMdiSubWindow> m_editor;
    QPointer<QMdiSubWindow> m_plotter;
    QAction* m_editorEntry = nullptr;
    QAction* m_plotterEntry = nullptr;
    bool m_released = false;
    int m_lastCommand = -1;
    int m_commandDepth = 0;
};

}  // namespace zepo
