// Every dialog template built with the real fonts: each control shows its whole text, each
// edit takes no more characters than the record its text goes to keeps, and a screen reader
// finds a name for every control the keyboard reaches.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "formula/formula_evaluator.h"
#include "model/diagram_settings.h"
#include "model/formula_texts.h"
#include "model/measurement_parameters.h"
#include "platform/qt_dialog_builder.h"
#include "platform/text_encoding.h"
#include "resources/dialog_templates.h"
#include "resources/port_chooser_dialog.h"
#include "table/column_name.h"

namespace zepo {
namespace {

// Overrides nothing, so a dialog built with it shows the template's own texts until a test writes
// others.
struct NoProcedure : DialogProcedure {};

std::vector<const DialogTemplate*> allTemplates() {
    std::vector<const DialogTemplate*> all;
    for (auto list : {appDialogTemplates(), tableDialogTemplates(), formulaDialogTemplates(),
                      diagramDialogTemplates(), statsDialogTemplates(), measureDialogTemplates()})
        for (const DialogTemplate& t : list)
            all.push_back(&t);
    return all;
}

/// A built dialog, shown, with its controls in template order.
struct Built {
    // Shown at once, because the fit checks read the final geometry and style of the widgets.
    explicit Built(const DialogTemplate& t) : dialog(t, procedure, nullptr) { dialog.show(); }
    // Declared before the dialog, which takes it in its constructor, so it is built first and
    // destroyed last.
    NoProcedure procedure;
    QtDialog dialog;
};

/// Whether a line edit shows text from its first character to its last: with the cursor at the
/// end it does not scroll.
bool lineEditShowsAll(QLineEdit& e, QString& why) {
    const auto cursorLeft = [&e] {
        return e.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    const QString text = e.text();
    // An empty edit cannot be scrolled, so painting it gives the cursor's place at the left edge
    // to compare with.
    e.setText(QString());
    (void)e.grab();
    const int unscrolled = cursorLeft();
    e.setText(text);
    e.setCursorPosition(int(text.size()));
    (void)e.grab();          // the paint scrolls so that the cursor shows
    e.setCursorPosition(0);  // not painted yet: the rectangle tells the scroll
    const int start = cursorLeft();
    // If the text is 12 px too wide, the paint scrolls by 12 and the start lies 12 px left of the
    // unscrolled place. The edit keeps its original text either way, with the cursor at the start.
    if (start != unscrolled) {
        why = QString("scrolled by %1 px").arg(unscrolled - start);
        return false;
    }
    return true;
}

/// Whether w shows the whole of its text; why says what is cut.
bool textFits(QWidget* w, QString& why) {
    const QFontMetrics fm(w->font());
    // Writes the reason only on failure, so why is meaningful only when the check returns false.
    const auto fitsWidth = [&](int used, int room) {
        if (used <= room) return true;
        why = QString("needs %1 px, has %2").arg(used).arg(room);
        return false;
    };
    // Buttons, labels and line edits must be at least one text line high. This comes before the
    // checks for empty text, so even an empty label needs that height. Other widgets go on to the
    // checks by kind below.
    if (fm.height() > w->height() && !qobject_cast<QGroupBox*>(w)) {
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
            qobject_cast<QLineEdit*>(w)) {
            why = QString("%1 px high, the text %2").arg(w->height()).arg(fm.height());
            return false;
        }
    }
    auto* check = qobject_cast<QCheckBox*>(w);
    if (auto* radio = qobject_cast<QRadioButton*>(w); check || radio) {
        auto* b = static_cast<QAbstractButton*>(w);
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        // Without a caption only the box or circle itself has to fit.
        if (b->text().isEmpty()) {
            const auto indicator =
                check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth;
            return fitsWidth(b->style()->pixelMetric(indicator, &opt, b), b->width());
        }
        const QRect contents = b->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
        // The caption starts right of the indicator, so its left edge counts as used: a start at
        // 20 px and a text of 45 need 65 px of the whole width. TextShowMnemonic leaves out the
        // ampersand that marks the shortcut letter, as it is not drawn.
        return fitsWidth(contents.left() + fm.size(Qt::TextShowMnemonic, b->text()).width(),
                         b->width());
    }
    if (auto* p = qobject_cast<QPushButton*>(w)) {
        const int frame = p->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, p);
        // The frame takes its width on both sides, hence twice.
        return fitsWidth(fm.size(Qt::TextShowMnemonic, p->text()).width() + 2 * frame, p->width());
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty()) return true;
        // The label's own alignment and wrapping are passed on, so a wrapped text is measured as
        // the lines it really breaks into.
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect used = fm.boundingRect(l->contentsRect(), flags, l->text());
        // Rounded up line by line, the height would count fractions of a pixel below the
        // descent.
        const double high =
            QFontMetricsF(l->font()).boundingRect(l->contentsRect(), flags, l->text()).height();
        // Only whole pixels count: 26.4 px of lines pass in a label 26 px high, 27 px do not.
        if (std::floor(high) > l->height()) {
            why = QString("%1 px of lines in %2 px").arg(high).arg(l->height());
            return false;
        }
        return fitsWidth(used.width(), l->contentsRect().width());
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().isEmpty()) return true;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        // The style decides how far the title is indented, so that offset is added to the text
        // width.
        const QRect label =
            g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        return fitsWidth(label.left() + fm.horizontalAdvance(g->title()), g->width());
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) return lineEditShowsAll(*e, why);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.currentText = c->currentText();
        // Only the field that shows the text counts, without the arrow button. Just the current
        // entry is measured, so a caller has to select the one it wants checked.
        const QRect field =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        return fitsWidth(fm.horizontalAdvance(c->currentText()), field.width());
    }
    // Other kinds, such as multi-line edits, pass without a check.
    return true;
}

TEST(DialogTemplates, EveryControlShowsItsWholeTextInsideItsDialog) {
    for (const DialogTemplate* t : allTemplates()) {
        Built b(*t);
        const auto& widgets = b.dialog.controlsInOrder();
        // Widgets and template entries are paired by index below, so a difference in count must
        // stop the test here.
        ASSERT_EQ(widgets.size(), qsizetype(t->controls.size()));
        for (std::size_t i = 0; i < t->controls.size(); ++i) {
            const ControlTemplate& c = t->controls[i];
            QWidget* w = widgets[qsizetype(i)];
            SCOPED_TRACE(testing::Message()
                         << "dialog " << t->id << ", control " << c.id << " \"" << c.text << "\"");
            QString why;
            EXPECT_TRUE(textFits(w, why)) << why.toStdString();
            // A grown control keeps its place and stays in the dialog.
            const QRect placed = b.dialog.toPixels(c.x, c.y, c.width, c.height);
            // Reads as: if the template places the control inside the dialog, the built one must
            // lie inside too. Controls that the template itself puts partly or wholly outside are
            // exempt.
            EXPECT_TRUE(QRect(QPoint(0, 0), b.dialog.size()).contains(w->geometry()) ||
                        !QRect(QPoint(0, 0), b.dialog.size()).contains(placed));
            // Growing may not shift a control up or down.
            EXPECT_EQ(w->y(), placed.y());
        }
    }
}

TEST(DialogTemplates, EveryControlTheKeyboardReachesHasANameOfItsOwn) {
    for (const DialogTemplate* t : allTemplates()) {
        Built b(*t);
        std::map<QString, int> seen;  // name and group of each button
        for (QWidget* w : b.dialog.controlsInOrder()) {
            if (w->focusPolicy() == Qt::NoFocus) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_TRUE(a);
            const QString name = a->text(QAccessible::Name);
            SCOPED_TRACE(testing::Message()
                         << "dialog " << t->id << ", " << w->metaObject()->className() << " \""
                         << name.toStdString() << "\"");
            EXPECT_FALSE(name.trimmed().isEmpty());
            EXPECT_FALSE(name.contains('&'));
            // On Linux Qt reads a drop-down list's value as its name: what the list is for
            // must be in its description.
            if (qobject_cast<QComboBox*>(w)) {
                EXPECT_FALSE(a->text(QAccessible::Description).isEmpty());
            }
            if (qobject_cast<QAbstractButton*>(w)) {
                EXPECT_EQ(++seen[name + "\n" + a->text(QAccessible::Description)], 1)
                    << "two buttons a screen reader cannot tell apart";
            }
        }
    }
}

TEST(DialogTemplates, ALabelledFieldIsTheBuddyOfItsLabel) {
    // The label's relation is what a screen reader follows from the field to its text.
    for (const DialogTemplate* t : allTemplates()) {
        Built b(*t);
        for (QWidget* w : b.dialog.controlsInOrder()) {
            auto* label = qobject_cast<QLabel*>(w);
            // Qt's item views do not report their labels; their names are set all the same.
            if (!label || !label->buddy() || qobject_cast<QAbstractItemView*>(label->buddy()))
                continue;
            SCOPED_TRACE(testing::Message()
                         << "dialog " << t->id << " \"" << label->text().toStdString() << "\"");
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(label->buddy());
            const auto relations = field->relations(QAccessible::Label);
            ASSERT_EQ(relations.size(), 1);
            EXPECT_EQ(relations.front().first->object(), label);
        }
    }
}

TEST(DialogTemplates, TheTextsTheProceduresWriteFitToo) {
    struct Case {
        const char* name;
        int dialog;
        std::vector<int> ids;
        std::string text;  ///< the widest the procedure writes, cp1252
    };
    const std::vector<Case> cases = {
        {"a mean value", 9, {110, 111, 112, 113, 114, 115, 116, 117}, "9.14673e+06"},
        {"a negative mean value", 9, {110, 113, 114, 117}, "-9.14673e+06"},
        {"the widest %lg", 9, {110, 117}, "-8.88888e-308"},
        {"a regression line",
         8,
         {105, 106, 107, 108},
         "LIN: R= 100.0% - y(x)=-1234.567*x-1234.567"},
        {"a failed fit", 8, {106}, "POT: unberechenbar: X<=,Y<=0"},
        {"working", 8, {108}, "Logarithmische Regression wird berechnet"},
        {"a calculator result", 18, {103}, "-1234567.123456"},
        {"the run time", 22, {124}, "12345.678"},
        {"a time label", 22, {500, 501, 502, 503, 504}, "3340"},
        {"a point number", 23, {130}, "1000"},
        {"a raw reading", 23, {190, 195}, "255"},
    };
    // The scanner's lists: the widest entry of each as the shown one.
    {
        Built b(*findDialogTemplate(30));
        for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
                 {90, "0,5 V"}, {91, "0,5 V"}, {89, "0,5 ms"}}) {
            SCOPED_TRACE(id);
            b.dialog.addListItem(id, Cp1252View(text));
            b.dialog.setListSelection(id, 0);
            QString why;
            EXPECT_TRUE(textFits(b.dialog.control(id), why)) << why.toStdString();
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built b(*findDialogTemplate(c.dialog));
        for (int id : c.ids) {
            SCOPED_TRACE(id);
            b.dialog.setItemText(id, Cp1252View(c.text));
            QString why;
            EXPECT_TRUE(textFits(b.dialog.control(id), why)) << why.toStdString();
            EXPECT_TRUE(
                QRect(QPoint(0, 0), b.dialog.size()).contains(b.dialog.control(id)->geometry()));
        }
    }
}

// A list box takes entries, shows and reports its selection, and forgets both when cleared,
// as a drop-down list does.
TEST(DialogTemplates, AListBoxHoldsEntriesAndASelection) {
    Built b(*findDialogTemplate(kPortChooserDialog));
    const std::string umlaut = cp1252("/dev/ttyUSB0 (Gerät)");
    b.dialog.addListItem(kIdPortList, Cp1252View(std::string("/dev/ttyS0")));
    b.dialog.addListItem(kIdPortList, Cp1252View(umlaut));
    EXPECT_EQ(b.dialog.listSelection(kIdPortList), -1);
    b.dialog.setListSelection(kIdPortList, 1);
    EXPECT_EQ(b.dialog.listSelection(kIdPortList), 1);
    auto* list = qobject_cast<QListWidget*>(b.dialog.control(kIdPortList));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("/dev/ttyUSB0 (Gerät)"));
    b.dialog.setListSelection(kIdPortList, 7);  // no such entry: none
    EXPECT_EQ(b.dialog.listSelection(kIdPortList), -1);
    b.dialog.setListSelection(kIdPortList, 0);
    b.dialog.clearList(kIdPortList);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(b.dialog.listSelection(kIdPortList), -1);
}

TEST(DialogTemplates, EveryEditTakesNoMoreThanItsRecordKeeps) {
    constexpr int kFormula = int(FormulaEvaluator::kMaxTextLength);  // evaluated at once
    // Takes the limit from the type of the field itself, so enlarging a record makes this test
    // fail until the template follows. The default-built objects below serve only for this; their
    // contents do not matter.
    const auto keeps = [](const auto& fixedText) { return int(fixedText.capacity()); };
    const DiagramSettings diagram;
    const FormulaTexts formulas;
    const MeasurementParameters measurement;
    // Per dialog and edit: what keeps the text.
    const std::map<std::pair<int, int>, int> records = {
        {{4, 101}, keeps(diagram.Titel)},
        {{4, 102}, keeps(diagram.Xachse)},
        {{4, 103}, keeps(diagram.Yachse)},
        {{4, 121}, keeps(diagram.Notiz)},
        {{4, 120}, kFormula},
        {{6, 112}, keeps(diagram.xAxis.abs)},
        {{6, 113}, keeps(diagram.xAxis.rel)},
        {{6, 116}, kFormula},
        {{6, 117}, kFormula},
        {{6, 118}, kFormula},
        {{7, 112}, keeps(diagram.yAxis.abs)},
        {{7, 113}, keeps(diagram.yAxis.rel)},
        {{7, 116}, kFormula},
        {{7, 117}, kFormula},
        {{7, 118}, kFormula},
        {{10, 101}, keeps(formulas.xCalcFormula)},
        {{11, 101}, keeps(formulas.yCalcFormula)},
        {{12, 101}, keeps(formulas.xyCalcFormula)},
        {{13, 101}, keeps(formulas.functionFormula)},
        {{17, 101}, keeps(formulas.yColumnFormula)},
        {{18, 101}, keeps(formulas.calculatorExpression)},
        {{18, 102}, keeps(formulas.calculatorVariable)},
        {{15, 115}, 79},  // the port address is read from its first 79 characters
        {{15, 120}, keeps(measurement.intervalText)},
        {{16, 101}, keeps(formulas.columnStart)},
        {{16, 102}, keeps(formulas.columnEnd)},
        {{16, 103}, keeps(formulas.columnStep)},
        {{21, 101}, ColumnNameDialog::kMaxNameLength},
        {{23, 106}, 5},  // a delay of 1 to 32767 ms
    };
    for (const DialogTemplate* t : allTemplates()) {
        Built b(*t);
        for (std::size_t i = 0; i < t->controls.size(); ++i) {
            const ControlTemplate& c = t->controls[i];
            if (c.kind != ControlKind::Edit) continue;
            SCOPED_TRACE(testing::Message() << "dialog " << t->id << ", edit " << c.id);
            QWidget* w = b.dialog.controlsInOrder()[qsizetype(i)];
            if (c.style & kReadOnly) {
                // Nothing is typed; it holds what its procedure writes.
                EXPECT_GT(c.textLimit, 0);
                continue;
            }
            const auto record = records.find({t->id, c.id});
            // A new edit stops the test until its limit is added to the map.
            ASSERT_NE(record, records.end()) << "an edit whose record is not listed here";
            // Equal, not merely smaller: a lower limit would keep the user from filling the
            // record.
            EXPECT_EQ(c.textLimit, record->second);
            // Typed beyond the limit, the field keeps the first characters that fit.
            QString typed;
            // Three characters too many, with letters running from a to z and round again, so the
            // result shows which ones were kept. For a limit of 5, abcdefgh is typed and abcde
            // must remain.
            for (int k = 0; k < record->second + 3; ++k)
                typed += QChar(u'a' + k % 26);
            QString kept;
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                e->clear();
                QTest::keyClicks(e, typed);
                kept = e->text();
            } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
                e->clear();
                QTest::keyClicks(e, typed);
                kept = e->toPlainText();
            } else {
                // The kept text stays empty here, so the comparison below fails as well.
                ADD_FAILURE() << "no edit built";
            }
            EXPECT_EQ(kept, typed.left(record->second));
        }
    }
}

}  // namespace
}  // namespace zepo
