/*
 * The main window: a menu bar and an MDI client with the editor and the plotter as children. The
 * rest of the program reaches these windows through the host pointer that the constructor sets in
 * AppState. Menu actions and accelerator keys both end in command(), which sends CmdStartUp to
 * startUp() and other ids to dispatchCommand, whose handlers call back into the methods here. The
 * children appear only with the start-up command, so m_editor and m_plotter are tested before they
 * are dereferenced. A timer passes typed edits on, and closeEvent releases the data.
 */
#include "app/frame_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>

#include "app/cascade_layout.h"
#include "app/command_dispatch.h"
#include "app/status_window.h"
#include "diagram/diagram_setup.h"
#include "diagram/full_screen_window.h"
#include "diagram/plotter_window.h"
#include "diagram/qt_diagram_picture.h"
#include "files/recovery_start.h"
#include "files/unsaved_table.h"
#include "model/point_list.h"
#include "platform/qt_text.h"
#include "resources/menu_resource.h"
#include "state/app_state.h"
#include "table/editor_window.h"
#include "table/point_transfer.h"
#include "table/table_allocation.h"
#include "table/undo_commands.h"

namespace zepo {
namespace {

// Dynamic property that carries the command id on a menu action; commandOf reads it back.
constexpr const char* kCommandProperty = "zepoCommand";

// Turns Qt key codes into the virtual keys passed to translateAccelerator. For letters these are
// the capital ASCII codes, so Qt::Key_C gives 'C', 67. A key other than a letter or F1 gives -1,
// and the event filter lets it pass.
int virtualKeyOf(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey == Qt::Key_F1) return VK_F1;
    return -1;
}

}  // namespace

// [SECTION] Menu bar

void FrameMenuBar::setHighlighted(int position) {
    if (m_highlighted == position) return;
    m_highlighted = position;
    // Painted at once and not with update(): the handler follows in the same call, and a queued
    // paint might come only after the title has been switched off again.
    repaint();
}

void FrameMenuBar::paintEvent(QPaintEvent* event) {
    QMenuBar::paintEvent(event);
    const auto list = actions();
    if (m_highlighted < 0 || m_highlighted >= list.size()) return;
    QPainter p(this);
    // XOR with white inverts what the base class has just painted: a channel of 192 becomes 192 ^
    // 255 = 63. The fill must therefore come after the normal painting.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(actionGeometry(list[m_highlighted]), Qt::white);
}

// [SECTION] Creation

FrameWindow::FrameWindow(AppState& app) : m_app(app) {
    setObjectName("MDI");
    setWindowTitle("Messen Editieren Darstellen Auswerten");
    // The frame shows the application's icon; a QIcon of its own would decode the picture again.
    m_app.setWindowHost(this);
    createMenus();
    createMdiClient();
    createAccelerators();
    createJournalTimer();
    resize(800, 600);
}

FrameWindow::~FrameWindow() {
    // Done before the base class deletes the child widgets, so that neither application events nor
    // host calls reach a half-destroyed frame.
    qApp->removeEventFilter(this);
    m_app.setWindowHost(nullptr);
    m_app.editorSurface = nullptr;
}

// Notes the menu bar's height before the diagram settings are set up. When that setup fails, the
// table and the point lists are released here, before false is returned.
bool FrameWindow::create() {
    m_app.frame.menuBarHeight = static_cast<int16_t>(m_menuBar->sizeHint().height());
    if (initDiagramSettings(m_app)) return true;
    freeTable(m_app);
    releasePointLists(m_app);
    return false;
}

// Builds the menus from the flat list of mdiMenu(). A stack holds the open popups: Popup pushes,
// End pops, and items and separators go into the top one. The list must therefore open a popup
// before its first item. It must also contain CmdCascade and CmdUndo, because the menus found
// through them are used below without a test for null.
void FrameWindow::createMenus() {
    m_menuBar = new FrameMenuBar(this);
    setMenuBar(m_menuBar);
    std::vector<QMenu*> stack;
    QMenu* window = nullptr;
    QMenu* undoMenu = nullptr;
    for (const MenuEntry& e : mdiMenu()) {
        const QString text = QString::fromUtf8(e.text);
        switch (e.kind) {
            case MenuEntry::Kind::Popup: {
                QMenu* menu =
                    stack.empty() ? m_menuBar->addMenu(text) : stack.back()->addMenu(text);
                stack.push_back(menu);
                break;
            }
            case MenuEntry::Kind::Item: {
                QAction* a = stack.back()->addAction(text);
                a->setProperty(kCommandProperty, e.id);
                if (e.id == CmdCascade) window = stack.back();
                if (e.id == CmdUndo) undoMenu = stack.back();
                // A copy for the lambda, which runs long after e is gone.
                const int id = e.id;
                connect(a, &QAction::triggered, this, [this, id] { command(id); });
                break;
            }
            case MenuEntry::Kind::Separator:
                stack.back()->addSeparator();
                break;
            case MenuEntry::Kind::End:
                stack.pop_back();
                break;
        }
    }
    // The MDI client appends its children to the popup of the window commands, ids 0 and 1.
    window->addSeparator();
    m_editorEntry = window->addAction("&1 EDITOR");
    m_plotterEntry = window->addAction("&2 PLOTTER");
    for (auto [action, id] : {std::pair{m_editorEntry, int(CmdWindowEditor)},
                              std::pair{m_plotterEntry, int(CmdWindowPlotter)}}) {
        action->setCheckable(true);
        action->setProperty(kCommandProperty, id);
        connect(action, &QAction::triggered, this, [this, id = id] { command(id); });
    }
    // Enabled and checked states are worked out as the menu opens, so nothing else has to keep
    // them current.
    connect(window, &QMenu::aboutToShow, this, [this] { updateWindowMenu(); });
    connect(undoMenu, &QMenu::aboutToShow, this,
            [this, undoMenu] { updateUndoEntries(*undoMenu); });
}

void FrameWindow::createMdiClient() {
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("MDICLIENT");
    m_mdi->setBackground(QColor(192, 192, 192));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(m_mdi);
}

void FrameWindow::createAccelerators() {
    // Installed on the application and not on the frame, because keys go to the focused child
    // first and the frame would miss those that the child consumes.
    qApp->installEventFilter(this);
}

void FrameWindow::createJournalTimer() {
    // Typed edits reach the journal within a second; readings go at once. A dialog may be
    // running (the scanner's transfer is journaled here): a failure is said without waiting.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        noteTableChanges(m_app);
        noticeRecoveryOff(m_app);
    });
    timer->start(1000);
}

int FrameWindow::commandOf(const QAction* action) {
    // A null action or one without the property, such as a separator, gives -1.
    const QVariant v = action ? action->property(kCommandProperty) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

// [SECTION] Commands

void FrameWindow::command(int id) {
    m_lastCommand = id;
    // A counter and not a flag, so that a command started inside another leaves the outer one
    // counted. The guard lowers it on the early return too.
    ++m_commandDepth;
    const auto done = qScopeGuard([this] { --m_commandDepth; });
    // Has to be caught here, since dispatchCommand returns at once for this id.
    if (id == CmdStartUp) {
        startUp();
        return;
    }
    dispatchCommand(m_app, id);
}

// The order matters: the table comes first, then the editor, whose width decides where the plotter
// begins, and then the points that the plotter draws.
void FrameWindow::startUp() {
    if (!startUpData(m_app)) return;  // no table: the frame stays without document windows
    m_editor = createEditorWindow(m_app, *m_mdi);
    const QRect editorFrame = m_editor ? m_editor->frameGeometry() : QRect();
    // right() is the last column inside the frame, hence the + 1: an editor 300 wide at 0 has
    // right() 299, so the plotter starts at 300 and gets 500 of a client 800 wide.
    const int left = editorFrame.isValid() ? editorFrame.right() + 1 : 0;
    const QSize client = m_mdi->viewport()->size();
    m_plotter = createPlotterWindow(
        m_app, *m_mdi, QRect(left, 0, std::max(0, client.width() - left), client.height()),
        createStatusWindow);
    tableToPoints(m_app);
    repaintPlotter();
    // Started before the recovery offer, so that the history already holds the state to which
    // undoing a restore returns.
    startUndoHistory(m_app);
    offerRecovery(m_app);
    recordUndoStep(m_app);  // a restore from the journal can be taken back
}

// Turns keys into commands before the focused widget sees them. Returning true keeps an
// accelerator from also being handled as ordinary input by the child; what is not an accelerator
// goes on to the base class.
bool FrameWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    // The accelerators belong to the frame's own loop: not while a menu or a modal dialog runs.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget() ||
        QApplication::activeWindow() != this)
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int vk = virtualKeyOf(key->key());
    if (vk < 0) return QMainWindow::eventFilter(watched, event);
    const Qt::KeyboardModifiers m = key->modifiers();
    const int id = translateAccelerator(vk, m & Qt::ControlModifier, m & Qt::AltModifier,
                                        m & Qt::ShiftModifier);
    if (id < 0) return QMainWindow::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // Claim the key so that no menu mnemonic takes it; the key press follows.
        event->accept();
        return true;
    }
    // A held key runs its command once. The repeats are swallowed, since passing them on would
    // hand them to the child as ordinary keys.
    if (key->isAutoRepeat()) return true;
    command(id);
    return true;
}

// [SECTION] WindowHost

void FrameWindow::updateEditor() {
    // dynamic_cast turns a null m_editor into null, so this condition covers a missing window, a
    // window of another type and one without an editor.
    if (auto* sub = dynamic_cast<EditorSubWindow*>(m_editor.data()); sub && sub->editor())
        sub->editor()->surfaceChanged();
}

void FrameWindow::repaintPlotter() {
    if (auto* plotter = m_plotter ? dynamic_cast<DiagramWidget*>(m_plotter->widget()) : nullptr)
        plotter->redraw();
}

void FrameWindow::showAddedPoint() {
    if (auto* plotter = m_plotter ? dynamic_cast<DiagramWidget*>(m_plotter->widget()) : nullptr)
        plotter->drawAddedPoint();
}

void FrameWindow::repaintStatus() {
    if (!m_plotter || !m_plotter->widget()) return;
    // With the next paints: a paint of its own would bring the whole frame's pending paints
    // to the screen a second time.
    if (QWidget* status = m_plotter->widget()->findChild<QWidget*>("STATUS")) status->update();
}

void FrameWindow::activateEditor() {
    if (!m_editor) return;
    // Restored first, because a minimised child has no visible content to take the focus.
    if (m_editor->isMinimized()) m_editor->showNormal();
    m_mdi->setActiveSubWindow(m_editor);
    if (m_editor->widget()) m_editor->widget()->setFocus();
}

void FrameWindow::activatePlotter() {
    if (!m_plotter) return;
    if (m_plotter->isMinimized()) m_plotter->showNormal();
    m_mdi->setActiveSubWindow(m_plotter);
    if (m_plotter->widget()) m_plotter->widget()->setFocus();
}

void FrameWindow::setPlotterCaption(Cp1252View caption) {
    if (m_plotter) m_plotter->setWindowTitle(fromCp1252(caption));
}

// Delivers only queued update and paint events. A caller in the middle of its work gets its
// windows drawn without a key, mouse or timer event running in between, as processEvents() would
// allow.
void FrameWindow::processPaintEvents() {
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QApplication::sendPostedEvents(nullptr, QEvent::Paint);
}

void FrameWindow::closeFrame() {
    // Goes through closeEvent, which can still refuse.
    close();
}

void FrameWindow::highlightMenuTitle(int position, bool on) {
    m_menuBar->setHighlighted(on ? position : -1);
}

// The picture takes the plotter's present size and pixel ratio. An empty string means that there
// is no plotter to take them from.
std::string FrameWindow::plotterPicture(PictureFormat format) {
    const QWidget* plotter = m_plotter ? m_plotter->widget() : nullptr;
    if (!plotter) return {};
    const QByteArray bytes =
        diagramPicture(m_app, format, plotter->size(), plotter->devicePixelRatioF());
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

void FrameWindow::openFullScreen() {
    openFullScreenWindow(m_app);
}

void FrameWindow::cascadeChildren() {
    // Qt's own cascade sizes each child to its size hint, which leaves the plotter a bare
    // title bar.
    std::vector<QMdiSubWindow*> children;
    // StackingOrder lists the topmost child last. It gets the last place, and raising the children
    // in this order keeps the stacking as it was.
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized()) children.push_back(w);
    if (children.empty()) return;
    // One title bar and one frame width, so that each title stays visible above the next window.
    // The children share the metrics of the first, which is why an empty list has to return before
    // this.
    const int step =
        style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, children.front()) +
        style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, children.front());
    const QSize client = m_mdi->viewport()->size();
    const std::vector<Rect> places =
        cascadeLayout(client.width(), client.height(), int(children.size()), step);
    for (std::size_t i = 0; i < children.size(); ++i) {
        QMdiSubWindow* w = children[i];
        // A maximised child has to leave that state before it can take a place of its own.
        if (w->isMaximized()) w->showNormal();
        const Rect& r = places[i];
        w->setGeometry(r.left, r.top, r.width(), r.height());
        w->raise();
    }
}

void FrameWindow::arrangeIcons() {
    // Minimised children in a row along the bottom of the client.
    int x = 0;
    const int bottom = m_mdi->viewport()->height();
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        if (!w->isMinimized()) continue;
        w->move(x, bottom - w->height());
        x += w->width();
    }
}

void FrameWindow::sideBySide() {
    if (!m_editor || !m_plotter || m_editor->isMinimized() || m_plotter->isMinimized()) return;
    const QSize client = m_mdi->viewport()->size();
    if (m_editor->isMaximized()) m_editor->showNormal();
    if (m_plotter->isMaximized()) m_plotter->showNormal();
    // The editor's size rule widens the width 0 to its minimum and cuts the height to lines.
    m_editor->setGeometry(0, 0, 0, client.height());
    // Read back after the editor's size rule has acted, since the real width is not the 0 asked
    // for. The plotter gets the rest of the client, and the max keeps its width from going
    // negative.
    const QRect e = m_editor->frameGeometry();
    m_plotter->setGeometry(e.right() + 1, 0, std::max(0, client.width() - e.width()),
                           client.height());
}

QMdiSubWindow* FrameWindow::activeChild() const {
    return m_mdi->activeSubWindow();
}

void FrameWindow::activateNextChild() {
    m_mdi->activateNextSubWindow();
}

// Child 0 is the editor, another value the plotter. A minimised target is only restored. Otherwise
// the call steps to the next child, which is the wanted one because there are two, and it does
// nothing when that one is already active.
void FrameWindow::windowMenuEntry(int child) {
    QMdiSubWindow* target = child == 0 ? m_editor.data() : m_plotter.data();
    if (!target) return;
    if (target->isMinimized()) {
        target->showNormal();
        return;
    }
    const bool plotterActive = activeChild() == m_plotter;
    if (child == 0 ? plotterActive : !plotterActive) activateNextChild();
}

void FrameWindow::systemCommand(int cmd) {
    QMdiSubWindow* child = activeChild();
    if (!child) return;
    switch (cmd) {
        case SC_MINIMIZE:
        case SC_CLOSE:
            // SC_CLOSE shares this branch: the child is minimised and not closed, so its window
            // stays alive. A child that is not maximised is left alone.
            if (child->isMaximized()) child->showMinimized();
            break;
        case SC_NEXTWINDOW:
            activateNextChild();
            break;
        case SC_RESTORE:
            if (child->isMaximized()) child->showNormal();
            break;
        default:
            break;
    }
}

void FrameWindow::updateWindowMenu() {
    m_editorEntry->setEnabled(m_editor);
    m_plotterEntry->setEnabled(m_plotter);
    // The pointer is tested first, because with no active child a null m_editor would compare
    // equal to activeChild().
    m_editorEntry->setChecked(m_editor && activeChild() == m_editor);
    m_plotterEntry->setChecked(m_plotter && activeChild() == m_plotter);
}

void FrameWindow::updateUndoEntries(QMenu& menu) {
    for (QAction* a : menu.actions()) {
        const int id = commandOf(a);
        if (id == CmdUndo) a->setEnabled(undoAvailable(m_app));
        if (id == CmdRedo) a->setEnabled(redoAvailable(m_app));
    }
}

// [SECTION] Frame events

void FrameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!m_mdi) return;
    const QSize client = m_mdi->viewport()->size();
    // The fields hold 16 bits; without the limit a width of 40000 would be stored as -25536.
    m_app.frame.clientWidth = static_cast<int16_t>(std::min(client.width(), 32767));
    m_app.frame.clientHeight = static_cast<int16_t>(std::min(client.height(), 32767));
}

void FrameWindow::focusInEvent(QFocusEvent* event) {
    QMainWindow::focusInEvent(event);
    // Hands the focus on to a child: to the plotter if it is active, otherwise to the editor. The
    // second test keeps two null pointers from counting as a match.
    if (activeChild() == m_plotter && m_plotter)
        activatePlotter();
    else if (m_editor)
        activateEditor();
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // The destroy message: release the data; the loop ends with 0.
    if (!m_released) {
        // Asked before anything is released, so a refusal leaves the window open with its data
        // intact.
        if (!mayLeaveTable(m_app, Leaving::Program)) {
            event->ignore();
            return;
        }
        // Comes while the table still exists; it is freed two steps later.
        leaveCleanly(m_app);
        // A later close event then neither asks again nor releases the data a second time.
        m_released = true;
        freeTable(m_app);
        releasePointLists(m_app);
    }
    event->accept();
    QApplication::quit();
}

}  // namespace zepo
