/*
 * Builds a fixed-size Qt dialog from a template and lets a DialogProcedure drive it. The
 * constructor sets the font, derives the pixel scale from it and creates the controls; run then
 * calls onInit, sets the first focus and blocks in exec until endDialog. Clicks and edits on Qt's
 * own controls, Return and Escape go through command, which passes nothing on once endDialog has
 * set m_ended. The procedure in turn reads and changes controls by template id. Owner-drawn
 * controls hold an image that the procedure draws through a QtCanvas, and paint events copy it to
 * the screen.
 */
#include "platform/qt_dialog_builder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtMath>
#include <cstring>
#include <memory>

#include "platform/desktop.h"
#include "platform/qt_canvas.h"
#include "platform/qt_text.h"

namespace zepo {
namespace {

/// An owner-drawn control: the procedure draws it through a canvas on each paint. Its surface
/// has the dialog's logical pixels at any screen ratio: procedures measure by them (the Y-t
/// recorder takes one sample per pixel of its plot).
class OwnerDrawnControl : public QWidget {
public:
    OwnerDrawnControl(QtDialog& dialog, int id, bool button)
        : QWidget(&dialog), m_dialog(dialog), m_id(id), m_button(button) {
        // Qt need not erase the background first, because paintEvent covers the whole requested
        // rectangle with surface pixels.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    /// The kept drawing context on the surface; from the first call on, a paint only copies the
    /// surface to the screen unless the control was invalidated.
    Canvas& keptCanvas(ItemShown shown) {
        if (!m_kept) {
            // After an earlier paint the surface already has the right size, and its picture stays
            // as the base for further drawing. A new surface is white and marked for a full draw
            // instead.
            if (m_surface.size() != size()) {
                m_surface = QImage(size(), QImage::Format_RGB32);
                m_surface.fill(Qt::white);
                m_needsDraw = true;
            }
            m_kept = std::make_unique<QtCanvas>(m_surface, screenDeviceSize(1.0));
        }
        // While m_needsDraw is set, the coming paint starts again from white and calls onDrawItem,
        // so it replaces what was drawn through the kept canvas before it.
        if (shown == ItemShown::WholeLater || m_needsDraw) update();
        return *m_kept;
    }
    /// Copies part of the surface to the screen at once: a paint of its own, whatever the
    /// event loop is doing meanwhile.
    void showPart(const QRect& part) {
        if (part.isEmpty()) return;
        // The surface does not hold a current picture here, so copying a part of it would show
        // stale pixels; a full paint is queued instead.
        if (!m_kept || m_needsDraw) {
            update();
            return;
        }
        // Unlike update, repaint runs paintEvent before it returns, limited to this part.
        repaint(part);
    }
    void redraw(bool now) {
        // With a kept canvas, a plain update would just copy the old surface again; the flag makes
        // the next paint call onDrawItem.
        m_needsDraw = true;
        if (now)
            repaint();
        else
            update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // Without a kept canvas every paint draws the control anew. With one, this happens after
        // an invalidation, and through a separate canvas, so the kept canvas keeps its own pen,
        // font and clip settings.
        if (!m_kept || m_needsDraw) {
            // Cleared before the procedure runs, so an invalidation made inside onDrawItem stays
            // pending for the next paint.
            m_needsDraw = false;
            if (m_surface.size() != size()) m_surface = QImage(size(), QImage::Format_RGB32);
            m_surface.fill(Qt::white);
            QtCanvas canvas(m_surface, screenDeviceSize(1.0));
            m_dialog.procedure().onDrawItem(m_dialog, m_id, canvas, Rect{0, 0, width(), height()});
        }
        // Only what the paint asks for: after one sample that is a sliver of the plot.
        const QRect r = event->rect();
        // The source rectangle is in image pixels and the target in logical ones. Surfaces made
        // here have ratio 1, so both are equal and the painter scales to the screen.
        const qreal ratio = m_surface.devicePixelRatio();
        QPainter(this).drawImage(
            QRectF(r), m_surface,
            QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Letting go outside the control cancels the click, as with an ordinary button; Custom
        // controls report no clicks.
        if (m_button && rect().contains(event->position().toPoint()))
            m_dialog.procedure().onCommand(m_dialog, m_id, BN_CLICKED);
    }

private:
    QtDialog& m_dialog;
    int m_id;
    bool m_button;
    QImage m_surface;
    std::unique_ptr<QtCanvas> m_kept;
    bool m_needsDraw = true;
};

/// An off-screen picture: a canvas that owns its image.
class Picture : public QtCanvas {
public:
    // The image lives on the heap so that its address stays the same when ownership moves; the
    // base canvas holds a reference to it.
    Picture(int w, int h) : Picture(std::make_unique<QImage>(w, h, QImage::Format_RGB32)) {}

private:
    // The base class is initialised before m_image, so *image is still valid when QtCanvas takes
    // its reference, and the move afterwards transfers just the pointer.
    explicit Picture(std::unique_ptr<QImage> image)
        : QtCanvas(*image, screenDeviceSize(1.0)), m_image(std::move(image)) {
        m_image->fill(Qt::black);
    }
    std::unique_ptr<QImage> m_image;
};

/// A dialog's multi-line edit: as in a dialog of the 16-bit desktop, Return presses the
/// default button instead of breaking the line, Tab moves to the next control and selects the
/// whole text of this one, and no more than limit characters go in.
class DialogTextEdit : public QPlainTextEdit {
public:
    // The initial text is cut to the limit too, since the checks below see only later input.
    DialogTextEdit(const QString& text, int limit, QWidget* parent)
        : QPlainTextEdit(text.left(limit), parent), m_limit(limit) {
        setTabChangesFocus(true);
    }

    int limit() const { return m_limit; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->ignore();  // on to the dialog
            return;
        }
        const QString typed = event->text();
        // Backspace, Delete, cursor keys and shortcuts carry no printable text, so they still work
        // when the field is full.
        if (!typed.isEmpty() && typed.front().isPrint() && typed.size() > room()) {
            QApplication::beep();  // full: the character is refused
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void insertFromMimeData(const QMimeData* source) override {
        // Paste and drop arrive here and not as typed text. What does not fit is cut off: with
        // room for 15 characters, a paste of 20 inserts the first 15.
        if (source->hasText()) textCursor().insertText(source->text().left(room()));
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        // Composed input bypasses keyPressEvent, so its committed text is cut to the same limit
        // here.
        if (event->commitString().size() > room())
            event->setCommitString(event->commitString().left(room()));
        QPlainTextEdit::inputMethodEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        // The base class handles the focus first, then the selection is set on top. A mouse click
        // selects nothing, so the cursor lands where the user clicked.
        QPlainTextEdit::focusInEvent(event);
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
            selectAll();
    }

private:
    /// Characters that still fit, the selection being replaced.
    int room() const {
        // Line breaks count as one character in both strings, so the sizes can be subtracted. With
        // a limit of 255, a text of 250 and 10 of them selected, 240 are kept and 15 more fit.
        const auto kept = toPlainText().size() - textCursor().selectedText().size();
        return std::max(0, m_limit - static_cast<int>(kept));
    }

    int m_limit;
};

QFont dialogFont(const DialogTemplate& t) {
    LogFont lf;
    std::strncpy(lf.lfFaceName, t.fontName ? t.fontName : "helv", sizeof lf.lfFaceName - 1);
    QFont font = fontFromLogFont(lf);
    // Replaces the size that came from the LogFont's height by the template's point size, or 8
    // points when it gives none.
    font.setPointSize(t.fontSize > 0 ? t.fontSize : 8);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

}  // namespace

QtDialog::QtDialog(const DialogTemplate& t, DialogProcedure& procedure, QWidget* owner)
    : QDialog(owner), m_procedure(procedure) {
    setObjectName(QString("dialog%1").arg(t.id));
    setWindowTitle(QString::fromUtf8(t.caption));
    setModal(true);
    // Must come before the metrics below and before build: the dialog units are measured in this
    // font, and the controls inherit it.
    setFont(dialogFont(t));
    const QFontMetrics fm(font());
    // Dialog base units: the average width of the letters and the font height.
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The string has 52 letters, so dividing by 26 gives twice the average width, and adding 1
    // before halving rounds it. An advance of 338 gives 13, then 14 / 2 = 7 for an average of 6.5.
    m_baseX = std::max(1, (fm.horizontalAdvance(letters) / 26 + 1) / 2);
    m_baseY = std::max(1, fm.height());
    const QRect r = toPixels(t.x, t.y, t.width, t.height);
    // Set before build, because fitText uses it as the right-hand limit for controls that grow.
    m_clientWidth = r.width();
    build(t);
    setFixedSize(r.size());
    QPoint origin = r.topLeft();
    // The template position counts from the owner's client area; without an owner it is taken as a
    // screen position.
    if (owner) origin = owner->mapToGlobal(QPoint(0, 0)) + r.topLeft();
    move(origin);
}

// Converts dialog units to pixels: four horizontal units make one m_baseX, eight vertical ones one
// m_baseY, rounded towards zero. With bases 6 and 13, a width of 50 becomes 75 and a height of 14
// becomes 22.
QRect QtDialog::toPixels(int x, int y, int w, int h) const {
    return QRect(x * m_baseX / 4, y * m_baseY / 8, w * m_baseX / 4, h * m_baseY / 8);
}

void QtDialog::build(const DialogTemplate& t) {
    QButtonGroup* radioGroup = nullptr;
    for (const ControlTemplate& c : t.controls) {
        QWidget* w = nullptr;
        const QString text = QString::fromUtf8(c.text ? c.text : "");
        const int id = c.id;
        // Neighbouring radio buttons share one exclusive group; another kind of control or the
        // kGroup style ends it. Without own groups, Qt would make all radio buttons of the dialog
        // exclude each other, as they have the same parent.
        if (c.kind != ControlKind::RadioButton || (c.style & kGroup)) radioGroup = nullptr;
        switch (c.kind) {
            case ControlKind::PushButton:
            case ControlKind::DefPushButton: {
                auto* b = new QPushButton(text, this);
                // Inside a QDialog, Qt would otherwise make a focused push button the default one,
                // and Return would press that instead of the template's default.
                b->setAutoDefault(false);
                b->setDefault(c.kind == ControlKind::DefPushButton);
                connect(b, &QPushButton::clicked, this, [this, id] { command(id, BN_CLICKED); });
                w = b;
                break;
            }
            case ControlKind::RadioButton: {
                auto* b = new QRadioButton(text, this);
                if (!radioGroup) {
                    radioGroup = new QButtonGroup(this);
                    radioGroup->setExclusive(true);
                }
                radioGroup->addButton(b);
                // The clicked signal comes from the user or from click(), not from setChecked, so
                // checking a button from the procedure sends no command.
                connect(b, &QRadioButton::clicked, this, [this, id] { command(id, BN_CLICKED); });
                w = b;
                break;
            }
            case ControlKind::CheckBox: {
                auto* b = new QCheckBox(text, this);
                connect(b, &QCheckBox::clicked, this, [this, id] { command(id, BN_CLICKED); });
                w = b;
                break;
            }
            case ControlKind::Edit: {
                const int limit = c.textLimit > 0 ? c.textLimit : 255;
                if (c.style & kMultiLine) {
                    auto* e = new DialogTextEdit(text, limit, this);
                    e->setReadOnly(c.style & kReadOnly);
                    // textChanged also fires for text set by the program, so setItemText raises
                    // m_inClose while it replaces the text. Changes made during onClose are silent
                    // for the same reason.
                    connect(e, &QPlainTextEdit::textChanged, this, [this, id] {
                        if (!m_inClose) command(id, EN_CHANGE);
                    });
                    w = e;
                } else {
                    auto* e = new QLineEdit(text, this);
                    // Has to be set before fitText runs below, which widens a line edit only when
                    // it is read-only.
                    e->setReadOnly(c.style & kReadOnly);
                    e->setMaxLength(limit);
                    // textEdited reports changes by the user and not setText, so no guard is
                    // needed here.
                    connect(e, &QLineEdit::textEdited, this,
                            [this, id] { command(id, EN_CHANGE); });
                    w = e;
                }
                break;
            }
            case ControlKind::Text:
            case ControlKind::CenteredText:
            case ControlKind::RightText: {
                auto* l = new QLabel(text, this);
                l->setWordWrap(true);
                // Keeps Qt from reading markup into a text that happens to look like rich text.
                l->setTextFormat(Qt::PlainText);
                Qt::Alignment a = Qt::AlignTop;
                a |= c.kind == ControlKind::CenteredText ? Qt::AlignHCenter
                     : c.kind == ControlKind::RightText  ? Qt::AlignRight
                                                         : Qt::AlignLeft;
                l->setAlignment(a);
                w = l;
                break;
            }
            case ControlKind::GroupBox:
                w = new QGroupBox(text, this);
                break;
            case ControlKind::Shade: {
                auto* f = new QFrame(this);
                f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                w = f;
                break;
            }
            case ControlKind::OwnerDrawButton:
                w = new OwnerDrawnControl(*this, id, true);
                break;
            case ControlKind::Custom:
                w = new OwnerDrawnControl(*this, id, false);
                break;
            case ControlKind::ListBox:
                w = new QListWidget(this);
                break;
            case ControlKind::ComboBox: {
                auto* b = new QComboBox(this);
                // activated is sent for a choice by the user, so setListSelection causes no
                // CBN_SELCHANGE.
                connect(b, &QComboBox::activated, this, [this, id] { command(id, CBN_SELCHANGE); });
                w = b;
                break;
            }
            case ControlKind::ScrollBar:
                w = new QScrollBar(c.style & kVertical ? Qt::Vertical : Qt::Horizontal, this);
                break;
        }
        w->setGeometry(toPixels(c.x, c.y, c.width, c.height));
        fitText(w);
        if (c.style & kDisabled) w->setEnabled(false);
        // Boxes and shades go beneath their siblings; otherwise one listed after the controls it
        // surrounds would cover them and take their clicks.
        if (c.kind == ControlKind::GroupBox || c.kind == ControlKind::Shade) w->lower();
        // The first control with an id wins, and controls with a negative id cannot be reached by
        // id. They still count in m_tabStops and m_ordered.
        if (id >= 0 && !m_controls.contains(id)) m_controls.insert(id, w);
        if (c.style & kTabStop) m_tabStops.append(w);
        m_ordered.append(w);
        w->show();
    }
}

// Needs the final geometry, font and text of the control, so build calls it after setGeometry and
// setItemText calls it after each change of a line edit, label or button.
void QtDialog::fitText(QWidget* w) const {
    // The templates were laid out for the smaller check marks and thinner frames of the 16-bit
    // desktop: a control whose text would be cut grows, keeping its place (a right-aligned
    // text its right edge, a centred one its centre), within the dialog.
    const QFontMetrics fm(w->font());
    int need = 0;
    Qt::Alignment align = Qt::AlignLeft;
    auto* check = qobject_cast<QCheckBox*>(w);
    if (auto* radio = qobject_cast<QRadioButton*>(w); check || radio) {
        auto* b = static_cast<QAbstractButton*>(w);
        if (b->text().isEmpty()) return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect contents = b->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
        // The left edge of the style's contents rectangle is the room taken by the check mark and
        // its gap. With 20 pixels there and a text of 85, the control needs 106.
        need = contents.left() + fm.size(Qt::TextShowMnemonic, b->text()).width() + 1;
    } else if (auto* p = qobject_cast<QPushButton*>(w)) {
        if (p->text().isEmpty()) return;
        align = Qt::AlignHCenter;
        const int frame = p->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, p);
        need = fm.size(Qt::TextShowMnemonic, p->text()).width() + 2 * frame + 2;
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty()) return;
        align = l->alignment() & Qt::AlignHorizontal_Mask;
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        const auto used = [&](int width) {
            // Whole pixels: a fraction below the descent is never seen.
            const QRectF r = QFontMetricsF(l->font()).boundingRect(QRectF(0, 0, width, l->height()),
                                                                   flags, l->text());
            return QRect(0, 0, qCeil(r.width()), qFloor(r.height()));
        };
        const QRect wrapped = used(l->width());
        // The width test fails when a single word is wider than the label; then even a tall field
        // has to grow sideways.
        if (wrapped.width() <= l->width() && l->height() >= 2 * fm.height()) {
            // A field of several lines grows downwards to take one more.
            if (wrapped.height() > l->height()) l->resize(l->width(), wrapped.height());
            return;
        }
        // A line grows sideways, at most to the width of the text on one line.
        const int oneLine = fm.horizontalAdvance(l->text()) + 1;
        const int step = std::max(1, fm.averageCharWidth() / 2);
        need = l->width();
        // Widens in steps of half an average character and wraps again each time, so the label
        // stops near the smallest width at which its text fits its height.
        for (QRect r = wrapped; need < oneLine && (r.width() > need || r.height() > l->height());
             r = used(need))
            need = std::min(oneLine, need + step);
    } else if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly()) {
        // What the field shows must not scroll: its frame and margins, as Qt's size hint
        // counts them around 17 letters x, beside the text.
        const int frame = e->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
        // A negative bearing means that a glyph reaches beyond its advance width, which the text
        // width alone does not count.
        const int bearings = std::max(0, -fm.minLeftBearing()) + std::max(0, -fm.minRightBearing());
        need = frame + qCeil(QFontMetricsF(e->font()).horizontalAdvance(e->text())) + 2 + bearings;
        align = e->alignment() & Qt::AlignHorizontal_Mask;
    } else {
        return;
    }
    // Controls never shrink here: after a shorter text they keep the width that a longer one gave
    // them.
    if (need <= w->width()) return;
    QRect g = w->geometry();
    // For a control at 100 with width 60 that needs 66, grow is 6: left-aligned it covers 100 to
    // 165, centred 97 to 162, right-aligned 94 to 159.
    const int grow = need - g.width();
    if (align & Qt::AlignRight)
        g.setLeft(g.left() - grow);
    else if (align & Qt::AlignHCenter)
        g.setLeft(g.left() - grow / 2);
    g.setWidth(need);
    // Moving one edge of a QRect leaves the other in place, so both limits shorten the control
    // instead of shifting it. QRect's right edge is the last pixel inside, hence the - 1.
    if (g.left() < 0) g.setLeft(0);
    if (m_clientWidth > 0 && g.right() >= m_clientWidth) g.setRight(m_clientWidth - 1);
    w->setGeometry(g);
}

void QtDialog::focusFirstControl() {
    // A focus chosen by the procedure in onInit through setFocusItem takes precedence over the
    // first usable tab stop.
    if (!m_focusSet) {
        for (QWidget* w : m_tabStops) {
            if (w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    // As the desktop's dialog manager did: the whole text of the edit that has the first
    // focus is selected, so that typing replaces it.
    QWidget* first = focusWidget();
    if (auto* e = qobject_cast<QLineEdit*>(first))
        e->selectAll();
    else if (auto* e = qobject_cast<QPlainTextEdit*>(first))
        e->selectAll();
}

int QtDialog::run() {
    m_procedure.onInit(*this);
    // The procedure may call endDialog from onInit; the dialog is then never shown, and its result
    // is returned at once.
    if (m_ended) return m_result;
    focusFirstControl();
    exec();
    return m_result;
}

void QtDialog::command(int id, int notification) {
    // Signals can still arrive while the dialog is being taken down; the procedure hears nothing
    // of them after endDialog.
    if (m_ended) return;
    m_procedure.onCommand(*this, id, notification);
}

std::string QtDialog::itemText(int id) const {
    QWidget* w = control(id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return toCp1252(e->text());
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return toCp1252(e->toPlainText());
    if (auto* l = qobject_cast<QLabel*>(w)) return toCp1252(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return toCp1252(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return toCp1252(g->title());
    if (auto* c = qobject_cast<QComboBox*>(w)) return toCp1252(c->currentText());
    return {};
}

void QtDialog::setItemText(int id, Cp1252View text) {
    QWidget* w = control(id);
    const QString s = fromCp1252(text);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(s);
        fitText(e);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        // The earlier value is restored rather than false, since this may be called from within
        // onClose, where the flag must stay set.
        const bool wasClosing = m_inClose;
        m_inClose = true;  // programmatic text is no user change
        // setPlainText bypasses the input checks of DialogTextEdit, so its limit is applied by
        // hand.
        const auto* limited = dynamic_cast<DialogTextEdit*>(e);
        e->setPlainText(limited ? s.left(limited->limit()) : s);
        m_inClose = wasClosing;
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(s);
        fitText(l);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(s);
        fitText(b);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(s);
    }
}

bool QtDialog::isChecked(int id) const {
    auto* b = qobject_cast<QAbstractButton*>(control(id));
    return b && b->isChecked();
}

void QtDialog::setChecked(int id, bool checked) {
    auto* b = qobject_cast<QAbstractButton*>(control(id));
    if (!b) return;
    if (!checked && b->group() && b->group()->exclusive() && b->isChecked()) {
        // An exclusive group refuses to clear its checked button directly.
        QButtonGroup* g = b->group();
        // Exclusivity comes back right after, so that the next click in the group again clears the
        // other buttons.
        g->setExclusive(false);
        b->setChecked(false);
        g->setExclusive(true);
        return;
    }
    b->setChecked(checked);
}

void QtDialog::enableItem(int id, bool enabled) {
    if (QWidget* w = control(id)) w->setEnabled(enabled);
}

void QtDialog::clearList(int id) {
    if (auto* c = qobject_cast<QComboBox*>(control(id))) c->clear();
    if (auto* l = qobject_cast<QListWidget*>(control(id))) l->clear();
}

void QtDialog::addListItem(int id, Cp1252View text) {
    // Qt makes the first item added to an empty combo box current. A procedure that wants no
    // selection has to call setListSelection with -1 afterwards.
    if (auto* c = qobject_cast<QComboBox*>(control(id))) c->addItem(fromCp1252(text));
    if (auto* l = qobject_cast<QListWidget*>(control(id))) l->addItem(fromCp1252(text));
}

// An index out of range clears the selection: with three items, 0 to 2 select and 3 or -1 select
// nothing.
void QtDialog::setListSelection(int id, int index) {
    if (auto* c = qobject_cast<QComboBox*>(control(id)))
        c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
    if (auto* l = qobject_cast<QListWidget*>(control(id)))
        l->setCurrentRow(index >= 0 && index < l->count() ? index : -1);
}

int QtDialog::listSelection(int id) const {
    if (auto* c = qobject_cast<QComboBox*>(control(id))) return c->currentIndex();
    if (auto* l = qobject_cast<QListWidget*>(control(id))) return l->currentRow();
    return -1;
}

void QtDialog::setFocusItem(int id) {
    // Recorded even if no control has this id; focusFirstControl then leaves the focus alone.
    m_focusSet = true;
    if (QWidget* w = control(id)) w->setFocus();
}

Rect QtDialog::windowRect() const {
    // The window rectangle, frame included, as the window manager placed it.
    const QRect g = frameGeometry();
    // Rect's right and bottom lie one past the last pixel, unlike QRect's, so they are computed
    // from the size: left 100 and width 300 give right 400.
    return Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void QtDialog::moveWindow(const Rect& r) {
    move(r.left, r.top);  // before the first show, Qt places the frame's corner there
    // r includes the window frame but setFixedSize does not, so the margins come off: 300 pixels
    // with 4 on each side leave 292. If nothing remains, the size stays as it is.
    const int w = r.width() - m_frame.left() - m_frame.right();
    const int h = r.height() - m_frame.top() - m_frame.bottom();
    if (w > 0 && h > 0) setFixedSize(w, h);
}

// Empty until endDialog has run on a visible dialog; one that ended in onInit has no measured
// frame.
std::optional<QMargins> QtDialog::frameWhenEnded() const {
    if (!m_frameMeasured) return std::nullopt;
    return m_frame;
}

void QtDialog::close() {
    // Guards against a second onClose while the first is still running, for instance when the
    // procedure shows something that lets events through. The procedure has to call endDialog for
    // the dialog to go away.
    if (m_inClose || m_ended) return;
    m_inClose = true;
    m_procedure.onClose(*this);
    m_inClose = false;
}

void QtDialog::endDialog(int result) {
    if (m_timer) m_timer->stop();
    // The frame is measured before done hides the window, because a hidden dialog may no longer
    // report it.
    if (isVisible()) {
        const QRect outer = frameGeometry();
        const QRect inner = geometry();
        m_frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                           outer.right() - inner.right(), outer.bottom() - inner.bottom());
        m_frameMeasured = true;
    }
    m_result = result;
    // Set before done, so that events raised while the dialog closes no longer reach the procedure
    // and closeEvent lets the close through.
    m_ended = true;
    QDialog::done(result);
}

void QtDialog::setTimer(int ms) {
    // Zero or a negative interval stops the timer. A positive one reuses the same QTimer and
    // starts its interval afresh, so two timers never run side by side.
    if (ms <= 0) {
        if (m_timer) m_timer->stop();
        return;
    }
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, [this] {
            if (!m_ended) m_procedure.onTimer(*this);
        });
    }
    m_timer->start(ms);
}

// Owner-drawn controls go through redraw, which marks their surface stale; for other controls an
// ordinary Qt update is enough.
void QtDialog::invalidateItem(int id) {
    if (auto* o = dynamic_cast<OwnerDrawnControl*>(control(id)))
        o->redraw(false);
    else if (QWidget* w = control(id))
        w->update();
}

void QtDialog::repaintItemNow(int id) {
    if (auto* o = dynamic_cast<OwnerDrawnControl*>(control(id)))
        o->redraw(true);
    else if (QWidget* w = control(id))
        w->repaint();
}

Rect QtDialog::itemClientRect(int id) const {
    QWidget* w = control(id);
    return w ? Rect{0, 0, w->width(), w->height()} : Rect{};
}

// The canvas belongs to the control, so the caller must not delete it or use it after the dialog.
// For any other kind of control the result is null.
Canvas* QtDialog::itemCanvas(int id, ItemShown shown) {
    auto* o = dynamic_cast<OwnerDrawnControl*>(control(id));
    return o ? &o->keptCanvas(shown) : nullptr;
}

void QtDialog::showItemPart(int id, const Rect& part) {
    if (auto* o = dynamic_cast<OwnerDrawnControl*>(control(id)))
        o->showPart(QRect(part.left, part.top, part.width(), part.height()));
}

std::unique_ptr<Canvas> QtDialog::createPicture(int w, int h) {
    // An empty size gives null, which callers must check for; otherwise the picture starts black
    // and belongs to the caller.
    if (w <= 0 || h <= 0) return nullptr;
    auto picture = std::make_unique<Picture>(w, h);
    return picture;
}

void QtDialog::postClick(int id) {
    // Runs from the event loop after the current handler has returned, and Qt drops it if the
    // dialog is destroyed first. The control is looked up at that time, and a disabled button
    // ignores the click.
    QTimer::singleShot(0, this, [this, id] {
        if (m_ended) return;
        if (auto* b = qobject_cast<QAbstractButton*>(control(id))) b->click();
    });
}

void QtDialog::closeEvent(QCloseEvent* event) {
    // The system menu's close: the procedure decides how the dialog ends.
    if (!m_ended) {
        // The window stays open unless onClose calls endDialog.
        event->ignore();
        close();
        return;
    }
    QDialog::closeEvent(event);
}

// Does not call QDialog::reject, so Escape cannot close the dialog by itself: the procedure gets
// IDCANCEL and decides.
void QtDialog::reject() {
    // Escape sends Cancel, as the dialog manager did.
    if (!m_ended) command(IDCANCEL, BN_CLICKED);
}

void QtDialog::accept() {
    if (!m_ended) command(IDOK, BN_CLICKED);
}

void QtDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return presses the default button, or OK when there is none.
        for (QWidget* w : m_controls) {
            auto* b = qobject_cast<QPushButton*>(w);
            // A disabled default button is passed over, and the procedure then receives IDOK as if
            // there were no default.
            if (b && b->isDefault() && b->isEnabled()) {
                b->click();
                return;
            }
        }
        command(IDOK, BN_CLICKED);
        return;
    }
    // Other keys keep Qt's handling; Escape reaches reject this way.
    QDialog::keyPressEvent(event);
}

}  // namespace zepo
