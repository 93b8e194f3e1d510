/*
 * Hosts the table editor in a Qt MDI window and passes Qt's key, mouse and scroll events on to the
 * editor's own functions. EditorWidget owns the image and the canvas that app.editorSurface points
 * to; painters draw there, showDrawn turns the canvas's damage into Qt updates, and paintEvent
 * copies those parts to the screen. Qt works in logical pixels and the view state in the surface's
 * physical ones, so sizes and positions are converted by ratio() on the way. EditorSubWindow adds
 * the system menu and keeps the minimised flag in step with the window state. At creation the font
 * must be measured before the window is sized and first painted.
 */
#include "table/editor_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "model/editor_view.h"
#include "platform/qt_banded_scroll_bar.h"
#include "platform/qt_canvas.h"
#include "platform/qt_text.h"
#include "platform/virtual_keys.h"
#include "state/app_state.h"
#include "table/editor_flows.h"
#include "table/editor_input.h"
#include "table/editor_layout.h"
#include "table/editor_painting.h"

namespace zepo {
namespace {

/// The virtual-key code of a Qt key, or -1 for keys the editor does not know.
int virtualKeyOf(int key) {
    // Tab and Backtab share one code, as do Return and Enter. A key that gives -1 can still reach
    // the editor through its text.
    switch (key) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        default:
            return -1;
    }
}

// The same range as the view's scroll positions, so these go to the bars unscaled.
constexpr int kScrollRange = 1000;

}  // namespace

// [SECTION] EditorWidget

EditorWidget::EditorWidget(AppState& app, QWidget* parent)
    : QWidget(parent),
      m_app(app),
      m_vertical(new BandedScrollBar(Qt::Vertical, this)),
      m_horizontal(new QScrollBar(Qt::Horizontal, this)) {
    setObjectName("EDITOR");
    setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not erase the background before painting, so paintEvent has to cover the corner
    // between the scroll bars as well.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (QScrollBar* bar : {m_vertical, m_horizontal}) {
        bar->setRange(0, kScrollRange);
        bar->setPageStep(50);
        bar->setTracking(false);  // the thumb acts where it is dropped
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setCursor(Qt::ArrowCursor);
        // actionTriggered tells line, page and thumb apart, and setValue in syncScrollBars does
        // not raise it.
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, bar](int action) { scrollAction(bar, action); });
    }
    rebuildSurface();
}

EditorWidget::~EditorWidget() {
    // The pointer is cleared only while it is this widget's own canvas; a null surface makes
    // painters skip their drawing.
    if (m_app.editorSurface == m_canvas.get()) m_app.editorSurface = nullptr;
}

QSize EditorWidget::clientSize() const {
    // A window squeezed smaller than its scroll bars gives 0 and not a negative size.
    return QSize(std::max(width() - m_vertical->sizeHint().width(), 0),
                 std::max(height() - m_horizontal->sizeHint().height(), 0));
}

QSize EditorWidget::sizeForClient(QSize client) const {
    return client + QSize(m_vertical->sizeHint().width(), m_horizontal->sizeHint().height());
}

void EditorWidget::rebuildSurface() {
    const double ratio = surfaceRatio(*this);
    m_image = QImage(physicalSize(clientSize(), ratio), QImage::Format_RGB32);
    m_image.fill(Qt::white);
    // The editor names its font in the screen's pixels; it lays out in the surface's.
    auto canvas =
        std::make_unique<QtCanvas>(m_image, screenDeviceSize(ratio), FontUnits::LogicalPixels);
    // The new canvas is published before the assignment below destroys the old one, so
    // editorSurface does not point to a dead canvas. The new image is plain white, and whoever
    // rebuilds has to repaint.
    m_app.editorSurface = canvas.get();
    m_canvas = std::move(canvas);
}

void EditorWidget::surfaceChanged() {
    showDrawn();
    m_announcer.announce(*this, m_app);
}

double EditorWidget::ratio() const {
    return m_canvas ? m_canvas->devicePixelRatio() : 1.0;
}

void EditorWidget::showDrawn() {
    // Updating just the damaged rectangles keeps a small change, such as an inverted caret, from
    // repainting the whole widget.
    const std::vector<Rect> drawn = m_canvas ? m_canvas->takeDamage() : std::vector<Rect>{};
    for (const Rect& r : drawn)
        update(logicalRect(r, ratio()));
}

void EditorWidget::paintEvent(QPaintEvent* event) {
    // Bringing the bars up to date here lets the editor's functions change the view state without
    // knowing about the bars.
    syncScrollBars();
    QPainter painter(this);
    for (const QRect& part : event->region())
        drawSurface(painter, part, m_image, ratio());
    const QSize client = clientSize();
    // The corner between the scroll bars.
    painter.fillRect(QRect(QPoint(client.width(), client.height()), size()), palette().window());
}

void EditorWidget::syncScrollBars() {
    const EditorView& v = m_app.editor;
    const QSignalBlocker blockV(m_vertical);
    const QSignalBlocker blockH(m_horizontal);
    // A bar being dragged is left alone, or its thumb would jump back under the pointer.
    if (!m_vertical->isSliderDown()) m_vertical->setValue(v.verticalScrollPosition);
    if (!m_horizontal->isSliderDown()) m_horizontal->setValue(v.horizontalScrollPosition);
}

void EditorWidget::resizeEvent(QResizeEvent*) {
    const QSize client = clientSize();
    m_vertical->setGeometry(client.width(), 0, width() - client.width(), client.height());
    m_horizontal->setGeometry(0, client.height(), client.width(), height() - client.height());
    // Comes before ratio() is read below, because ratio() is taken from the new canvas.
    rebuildSurface();
    // The squeezed size of a minimised window must not reach the size rule, which would send the
    // cursor back to the top-left cell.
    if (m_app.editor.minimised) return;
    const double r = ratio();
    const ClientSize snapped =
        sizeEditor(m_app, toPhysical(client.width(), r), toPhysical(client.height(), r));
    const QSize target(toLogical(snapped.width, r), toLogical(snapped.height, r));
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub) {
        // While m_sizing is set the window is still being created, and createEditorWindow paints
        // once at the end.
        if (!m_sizing) repaintEditor(m_app, TypedLine::Keep);
        return;
    }
    // The frame around the widget, taken while the window is not squeezed below its frame.
    if (sub->width() > width() && sub->height() > height()) m_frame = sub->size() - size();
    // The resize below re-enters this handler. The flag keeps the inner call from resizing again,
    // even if rounding between logical and physical pixels leaves target and client a pixel apart.
    if (!m_inSizeRule && target != client) {
        // Keep the position; the difference between window and client stays as it is.
        m_inSizeRule = true;
        sub->resize(sizeForClient(target) + m_frame);
        m_inSizeRule = false;
    }
    if (!m_sizing) repaintEditor(m_app, TypedLine::Keep);
}

void EditorWidget::keyPressEvent(QKeyEvent* event) {
    // AltGr, which Windows reports as Ctrl+Alt, passes the test below and can still type
    // characters.
    const Qt::KeyboardModifiers m = event->modifiers();
    // Alt with a key is a system key: menus and accelerators, never the input line.
    if ((m & Qt::AltModifier) && !(m & Qt::ControlModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int vk = virtualKeyOf(event->key());
    // The key code goes first and the key's text after it, so Return arrives here as VK_RETURN and
    // below as a carriage return.
    if (vk >= 0) editorKeyDown(m_app, vk);
    // The cast keeps characters from 128 up positive: ä is 0xE4 in cp1252 and must arrive as 228,
    // not as -28 where char is signed.
    for (const char ch : toCp1252(event->text()))
        editorCharacter(m_app, static_cast<unsigned char>(ch));
    event->accept();
    m_announcer.announce(*this, m_app);
}

void EditorWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Where the platform delivers the second press of a double click too, the double click
    // stands for it.
    if (event->flags() & Qt::MouseEventCreatedDoubleClick) return;
    // Cells are laid out in the surface's physical pixels, so the logical mouse position is
    // converted before the hit test.
    const Point p = physicalPoint(event->position(), ratio());
    editorMouse(m_app, p.x, p.y, Click::Single);
    m_announcer.announce(*this, m_app);
}

void EditorWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Qt has already delivered the first press, so the editor sees a single click before the
    // double one.
    const Point p = physicalPoint(event->position(), ratio());
    editorMouse(m_app, p.x, p.y, Click::Double);
    m_announcer.announce(*this, m_app);
}

void EditorWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    m_announcer.focusIn(*this, m_app);
}

bool EditorWidget::focusNextPrevChild(bool) {
    return false;  // Tab moves the cursor, not the focus
}

void EditorWidget::scrollAction(QScrollBar* bar, int action) {
    const ScrollBar which = bar == m_vertical ? ScrollBar::Vertical : ScrollBar::Horizontal;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            editorScroll(m_app, which, ScrollAction::LineUp);
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            editorScroll(m_app, which, ScrollAction::LineDown);
            break;
        case QAbstractSlider::SliderPageStepSub:
            editorScroll(m_app, which, ScrollAction::PageUp);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            editorScroll(m_app, which, ScrollAction::PageDown);
            break;
        case QAbstractSlider::SliderMove:
            // Without tracking this comes once, when the thumb is dropped.
            if (!bar->isSliderDown())
                editorScroll(m_app, which, ScrollAction::ThumbPosition, bar->sliderPosition());
            break;
        // Other actions, such as a jump to either end, do nothing in the editor, and the position
        // set below undoes the bar's own move.
        default:
            break;
    }
    const EditorView& v = m_app.editor;
    // Qt has moved the slider position by its own step but not yet taken it over as the value.
    // Setting it here makes the bar follow what the editor actually did, for instance staying put
    // at a limit.
    bar->setSliderPosition(which == ScrollBar::Vertical ? v.verticalScrollPosition
                                                        : v.horizontalScrollPosition);
    m_announcer.announce(*this, m_app);
}

// [SECTION] EditorSubWindow

EditorSubWindow::EditorSubWindow(AppState& app, QMdiArea& mdi)
    : m_app(app), m_mdi(mdi), m_editor(new EditorWidget(app)) {
    setObjectName("EDITOR");
    // This makes the sub-window the editor's parent, which resizeEvent relies on when it casts
    // parentWidget().
    setWidget(m_editor);
    setWindowTitle("EDITOR");
    setAttribute(Qt::WA_DeleteOnClose, false);
    createSystemMenu();
}

void EditorSubWindow::createSystemMenu() {
    auto* menu = new QMenu(this);
    menu->addAction(QString::fromUtf8("&Wiederherstellen"), this, [this] { showNormal(); });
    menu->addAction(QString::fromUtf8("Mi&nimieren"), this, [this] { showMinimized(); });
    m_fullSizeAction =
        menu->addAction(QString::fromUtf8("&Vollbild"), this, [this] { toggleFullSize(); });
    menu->addSeparator();
    // The close item sends the blank character: the table goes to the plotter.
    m_plotterDataAction = menu->addAction(QString::fromUtf8("Daten zum &Plotter..."), this,
                                          [this] { editorCharacter(m_app, ' '); });
    menu->addSeparator();
    m_plotterAction = menu->addAction(QString::fromUtf8("&Plotter"), this,
                                      [this] { m_mdi.activateNextSubWindow(); });
    // Replaces Qt's standard system menu, so its own maximise and close items do not appear.
    setSystemMenu(menu);
}

void EditorSubWindow::toggleFullSize() {
    // The geometry passed on below is the one to return to later, so it has to be that of the
    // normal state.
    if (isMinimized() || isMaximized()) showNormal();
    const QRect g = geometry();
    const QSize area = m_mdi.viewport()->size();
    const EditorRect target =
        zepo::toggleFullSize(m_app.editor,
                             {static_cast<int16_t>(g.left()), static_cast<int16_t>(g.top()),
                              static_cast<int16_t>(g.width()), static_cast<int16_t>(g.height())},
                             area.width(), area.height());
    // zepo::toggleFullSize has just flipped fullSize, so the label names what the next choice will
    // do.
    m_fullSizeAction->setText(m_app.editor.fullSize ? QString::fromUtf8("&Vorige Größe")
                                                    : QString::fromUtf8("&Vollbild"));
    // This resize runs through the widget's size rule, which may then snap the window to whole
    // columns and lines.
    setGeometry(target.left, target.top, target.width, target.height);
}

void EditorSubWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window and its surface alive; closing just minimises.
    event->ignore();
    showMinimized();
}

void EditorSubWindow::changeEvent(QEvent* event) {
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // Read before it is overwritten, since the restore branch below needs the change from
    // minimised to not minimised.
    const bool wasMinimised = m_app.editor.minimised;
    m_app.editor.minimised = isMinimized();
    if (isMaximized()) {
        // The editor is never maximised as a child: maximising is the "&Vollbild" toggle.
        if (m_maximisePending) return;
        // The toggle waits for the event loop, so that Qt can finish the state change first. The
        // flag keeps further state changes until then from queueing a second toggle, which would
        // cancel the first.
        m_maximisePending = true;
        QTimer::singleShot(0, this, [this] {
            m_maximisePending = false;
            showNormal();
            toggleFullSize();
        });
    } else if (wasMinimised && !m_app.editor.minimised) {
        // Back at its old size: painted again, the cursor where it was. (A column command
        // restores the editor and then works on the current column, which must still be the
        // one the user chose, and a line typed into it stays.)
        repaintEditor(m_app, TypedLine::Keep);
    }
}

// [SECTION] Creation

QMdiSubWindow* createEditorWindow(AppState& app, QMdiArea& mdi) {
    auto* sub = new EditorSubWindow(app, mdi);
    EditorWidget* editor = sub->editor();
    // Holds back the repaints that the resizes below would cause before font and size are settled.
    editor->setSizing(true);
    mdi.addSubWindow(sub);
    sub->move(0, 0);
    sub->show();
    // Measure the font on the surface it is drawn on, then size the window in whole cells.
    const double ratio = surfaceRatio(*editor);
    // One pixel is enough, because the canvas is used for font metrics only and the device size is
    // passed separately.
    QImage probe(1, 1, QImage::Format_RGB32);
    QtCanvas measure(probe, screenDeviceSize(ratio), FontUnits::LogicalPixels);
    createEditor(app.editor, measure, toPhysical(mdi.viewport()->height(), ratio));
    const QSize client(toLogical(app.editor.client.width, ratio),
                       toLogical(app.editor.client.height, ratio));
    // Window minus editor is the frame. A 310 x 240 window around a 300 x 210 editor that should
    // become 260 x 400 is resized to 270 x 430.
    sub->resize(sub->size() - editor->size() + editor->sizeForClient(client));
    sub->move(0, 0);
    editor->setSizing(false);
    // The single first paint; the default Replace fills the input line from the stored value of
    // the top-left cell.
    repaintEditor(app);
    return sub;
}

}  // namespace zepo
