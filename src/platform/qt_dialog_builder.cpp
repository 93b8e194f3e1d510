#include "platform/qt_dialog_builder.h"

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
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <cstring>
#include <memory>

#include "platform/desktop.h"
#include "platform/qt_canvas.h"
#include "platform/qt_text.h"

namespace zepo {
namespace {

/// An owner-drawn control: the procedure draws it through a canvas on each paint.
class OwnerDrawnControl : public QWidget {
public:
    OwnerDrawnControl(QtDialog& dialog, int id, bool button)
        : QWidget(&dialog), m_dialog(dialog), m_id(id), m_button(button) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    /// The kept drawing context on the surface; from the first call on, a paint only copies the
    /// surface to the screen unless the control was invalidated.
    Canvas& keptCanvas(ItemShown shown) {
        if (!m_kept) {
            if (m_surface.size() != size()) {
                m_surface = QImage(size(), QImage::Format_RGB32);
                m_surface.fill(Qt::white);
                m_needsDraw = true;
            }
            m_kept = std::make_unique<QtCanvas>(m_surface, screenDeviceSize());
        }
        if (shown == ItemShown::WholeLater || m_needsDraw) update();
        return *m_kept;
    }
    /// Copies part of the surface to the screen at once: a paint of its own, whatever the
    /// event loop is doing meanwhile.
    void showPart(const QRect& part) {
        if (part.isEmpty()) return;
        if (!m_kept || m_needsDraw) {
            update();
            return;
        }
        repaint(part);
    }
    void redraw(bool now) {
        m_needsDraw = true;
        if (now)
            repaint();
        else
            update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!m_kept || m_needsDraw) {
            m_needsDraw = false;
            if (m_surface.size() != size()) m_surface = QImage(size(), QImage::Format_RGB32);
            m_surface.fill(Qt::white);
            QtCanvas canvas(m_surface, screenDeviceSize());
            m_dialog.procedure().onDrawItem(m_dialog, m_id, canvas, Rect{0, 0, width(), height()});
        }
        // Only what the paint asks for: after one sample that is a sliver of the plot.
        const QRect r = event->rect();
        const qreal ratio = m_surface.devicePixelRatio();
        QPainter(this).drawImage(
            QRectF(r), m_surface,
            QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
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
    Picture(int w, int h) : Picture(std::make_unique<QImage>(w, h, QImage::Format_RGB32)) {}

private:
    explicit Picture(std::unique_ptr<QImage> image)
        : QtCanvas(*image, screenDeviceSize()), m_image(std::move(image)) {
        m_image->fill(Qt::black);
    }
    std::unique_ptr<QImage> m_image;
};

/// A dialog's multi-line edit: as in a dialog of the 16-bit desktop, Return presses the
/// default button instead of breaking the line, and Tab moves to the next control.
class DialogTextEdit : public QPlainTextEdit {
public:
    DialogTextEdit(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent) {
        setTabChangesFocus(true);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->ignore();  // on to the dialog
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

QFont dialogFont(const DialogTemplate& t) {
    LogFont lf;
    std::strncpy(lf.lfFaceName, t.fontName ? t.fontName : "helv", sizeof lf.lfFaceName - 1);
    QFont font = fontFromLogFont(lf);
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
    setFont(dialogFont(t));
    const QFontMetrics fm(font());
    // Dialog base units: the average width of the letters and the font height.
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    m_baseX = std::max(1, (fm.horizontalAdvance(letters) / 26 + 1) / 2);
    m_baseY = std::max(1, fm.height());
    build(t);
    const QRect r = toPixels(t.x, t.y, t.width, t.height);
    setFixedSize(r.size());
    QPoint origin = r.topLeft();
    if (owner) origin = owner->mapToGlobal(QPoint(0, 0)) + r.topLeft();
    move(origin);
}

QRect QtDialog::toPixels(int x, int y, int w, int h) const {
    return QRect(x * m_baseX / 4, y * m_baseY / 8, w * m_baseX / 4, h * m_baseY / 8);
}

void QtDialog::build(const DialogTemplate& t) {
    QButtonGroup* radioGroup = nullptr;
    for (const ControlTemplate& c : t.controls) {
        QWidget* w = nullptr;
        const QString text = QString::fromUtf8(c.text ? c.text : "");
        const int id = c.id;
        if (c.kind != ControlKind::RadioButton || (c.style & kGroup)) radioGroup = nullptr;
        switch (c.kind) {
            case ControlKind::PushButton:
            case ControlKind::DefPushButton: {
                auto* b = new QPushButton(text, this);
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
                if (c.style & kMultiLine) {
                    auto* e = new DialogTextEdit(text, this);
                    e->setReadOnly(c.style & kReadOnly);
                    connect(e, &QPlainTextEdit::textChanged, this, [this, id] {
                        if (!m_inClose) command(id, EN_CHANGE);
                    });
                    w = e;
                } else {
                    auto* e = new QLineEdit(text, this);
                    e->setReadOnly(c.style & kReadOnly);
                    e->setMaxLength(255);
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
                connect(b, &QComboBox::activated, this, [this, id] { command(id, CBN_SELCHANGE); });
                w = b;
                break;
            }
            case ControlKind::ScrollBar:
                w = new QScrollBar(c.style & kVertical ? Qt::Vertical : Qt::Horizontal, this);
                break;
        }
        w->setGeometry(toPixels(c.x, c.y, c.width, c.height));
        if (c.style & kDisabled) w->setEnabled(false);
        if (c.kind == ControlKind::GroupBox || c.kind == ControlKind::Shade) w->lower();
        if (id >= 0 && !m_controls.contains(id)) m_controls.insert(id, w);
        w->show();
    }
}

int QtDialog::run() {
    m_procedure.onInit(*this);
    if (m_ended) return m_result;
    exec();
    return m_result;
}

void QtDialog::command(int id, int notification) {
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

void QtDialog::setItemText(int id, std::string_view text) {
    QWidget* w = control(id);
    const QString s = fromCp1252(text);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(s);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        const bool wasClosing = m_inClose;
        m_inClose = true;  // programmatic text is no user change
        e->setPlainText(s);
        m_inClose = wasClosing;
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(s);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(s);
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
}

void QtDialog::addListItem(int id, std::string_view text) {
    if (auto* c = qobject_cast<QComboBox*>(control(id))) c->addItem(fromCp1252(text));
}

void QtDialog::setListSelection(int id, int index) {
    if (auto* c = qobject_cast<QComboBox*>(control(id)))
        c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
}

int QtDialog::listSelection(int id) const {
    auto* c = qobject_cast<QComboBox*>(control(id));
    return c ? c->currentIndex() : -1;
}

void QtDialog::setFocusItem(int id) {
    if (QWidget* w = control(id)) w->setFocus();
}

Rect QtDialog::windowRect() const {
    const QRect g = geometry();
    return Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void QtDialog::moveWindow(const Rect& r) {
    move(r.left, r.top);
    if (r.width() > 0 && r.height() > 0) setFixedSize(r.width(), r.height());
}

void QtDialog::close() {
    if (m_inClose || m_ended) return;
    m_inClose = true;
    m_procedure.onClose(*this);
    m_inClose = false;
}

void QtDialog::endDialog(int result) {
    if (m_timer) m_timer->stop();
    m_result = result;
    m_ended = true;
    QDialog::done(result);
}

void QtDialog::setTimer(int ms) {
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

Canvas* QtDialog::itemCanvas(int id, ItemShown shown) {
    auto* o = dynamic_cast<OwnerDrawnControl*>(control(id));
    return o ? &o->keptCanvas(shown) : nullptr;
}

void QtDialog::showItemPart(int id, const Rect& part) {
    if (auto* o = dynamic_cast<OwnerDrawnControl*>(control(id)))
        o->showPart(QRect(part.left, part.top, part.width(), part.height()));
}

std::unique_ptr<Canvas> QtDialog::createPicture(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    auto picture = std::make_unique<Picture>(w, h);
    return picture;
}

void QtDialog::postClick(int id) {
    QTimer::singleShot(0, this, [this, id] {
        if (m_ended) return;
        if (auto* b = qobject_cast<QAbstractButton*>(control(id))) b->click();
    });
}

void QtDialog::closeEvent(QCloseEvent* event) {
    // The system menu's close: the procedure decides how the dialog ends.
    if (!m_ended) {
        event->ignore();
        close();
        return;
    }
    QDialog::closeEvent(event);
}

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
            if (b && b->isDefault() && b->isEnabled()) {
                b->click();
                return;
            }
        }
        command(IDOK, BN_CLICKED);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zepo
