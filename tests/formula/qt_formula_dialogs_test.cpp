/*
 * Opens the formula dialogs of the frame window with real key events and checks what they show,
 * store and compute. The dialogs are modal, so a test first hands test::whenModalAppears a
 * callback that works the dialog and closes it, and only then sends the shortcut to the editor.
 * The checks after that key click rely on the callback having run. Results are read from the
 * shared app state, and the frame is made active again between two dialogs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_window.h"
#include "app/program_services.h"
#include "app/qt_desktop.h"
#include "platform/qt_dialog_builder.h"
#include "state/app_state.h"
#include "support/qt_frame.h"
#include "support/qt_modal.h"

namespace zepo {
namespace {

class FormulaDialogWindowTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test goes on with a frame that
    // did not start.
    void SetUp() override {
        desktop.setOwner(&frame);
        ASSERT_TRUE(test::startFrame(frame));
        editor = frame.editorWindow()->widget();
        editor->setFocus();
    }
    void backToTheFrame() {
        frame.activateWindow();  // the offscreen platform does not hand activation back
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    // Declaration order matters: app takes clock and desktop, and frame takes app. Each is built
    // after what it uses and destroyed before it.
    ManualClock clock;
    QtDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    FrameWindow frame{app};
    QWidget* editor = nullptr;
};

TEST_F(FormulaDialogWindowTest, CtrlYOpensTheYTransformAndReturnConfirms) {
    QString shown;
    test::whenModalAppears<QtDialog>([&](QtDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Y-Achse umrechnen");
        auto* field = qobject_cast<QPlainTextEdit*>(d.control(101));
        ASSERT_TRUE(field);
        shown = field->toPlainText();
        field->setFocus();
        // Without the selection the typed text would be inserted into the old formula instead of
        // replacing it.
        field->selectAll();
        QTest::keyClicks(field, "y*2");
        QTest::keyClick(field, Qt::Key_Return);  // presses OK; no line break
    });
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(shown, "Y+1");
    EXPECT_EQ(app.formulaTexts.yCalcFormula, "y*2");
    EXPECT_EQ(app.currentPoints->y[2], 18);  // 3^2 doubled
    // The table column follows the current points, while backupPoints still holds the 9 from
    // before the transform.
    EXPECT_EQ(app.table->columns[1].values[2], 18);
    EXPECT_EQ(app.backupPoints->y[2], 9);
    backToTheFrame();

    // Escape cancels: the next Ctrl+Y shows the stored text and changes nothing.
    test::whenModalAppears<QtDialog>([&](QtDialog& d) {
        shown = qobject_cast<QPlainTextEdit*>(d.control(101))->toPlainText();
        QTest::keyClick(d.control(101), Qt::Key_Escape);
    });
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(shown, "y*2");
    // Applying y*2 a second time would have made this 36.
    EXPECT_EQ(app.currentPoints->y[2], 18);
}

TEST_F(FormulaDialogWindowTest, TheCalculatorStaysOpenOnReturn) {
    QString first, second;
    test::whenModalAppears<QtDialog>([&](QtDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Rechner");
        auto* result = qobject_cast<QLabel*>(d.control(103));
        ASSERT_TRUE(result);
        QTest::keyClick(d.control(101), Qt::Key_Return);
        // Copied now, because the next Return overwrites the label.
        first = result->text();
        d.control(102)->setFocus();
        QTest::keyClick(d.control(102), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.control(102), "2");
        auto* expression = d.control(101);
        expression->setFocus();
        QTest::keyClick(expression, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(expression, "x^2");
        QTest::keyClick(expression, Qt::Key_Return);
        second = result->text();
        // Return has calculated twice by now, the second time x^2 with x = 2, and the dialog is
        // still open.
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(expression, Qt::Key_Escape);
    });
    QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(first, "1.7588e+11");
    EXPECT_EQ(second, "4.000000");
    EXPECT_EQ(app.formulaTexts.calculatorExpression, "x^2");
    EXPECT_EQ(app.formulaTexts.calculatorVariable, "2");
}

/// The offscreen platform activates no window by itself: the new modal dialog is activated as a
/// window manager would, and the keys go where its focus is.
void activate(QtDialog& d) {
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    ASSERT_EQ(QApplication::activeWindow(), &d);
}

/// Should a check fail half-way, the dialog is cancelled afterwards rather than left open.
struct CancelAfterwards {
    explicit CancelAfterwards(QtDialog& d) : dialog(d) {}
    ~CancelAfterwards() {
        // The close is queued and runs from the event loop after the callback has returned. With
        // the dialog as the timer's context nothing fires once it is destroyed, and the lambda
        // copies its address because this guard is gone by then.
        QTimer::singleShot(0, &dialog, [d = &dialog] { d->close(); });
    }
    QtDialog& dialog;
};

// The keys go to whatever has the focus, with no click or selection by the test. The stored text
// equals the typed one only if the field's old content was selected: otherwise Y-1 typed into Y+1
// would leave parts of both.
TEST_F(FormulaDialogWindowTest, TypingReplacesTheWholeTextOfTheFieldWithTheFirstFocus) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifier modifier;
        bool inColumnA;  ///< the editor's cursor in column A, not X
        int field;
        QString typed;
        // Called after the dialog has closed, so it reads the text stored then and not the one
        // present when the table was built.
        std::function<std::string()> stored;
    };
    const FormulaTexts& f = app.formulaTexts;
    const std::vector<Case> cases = {
        {"X-Achse umrechnen", Qt::Key_X, Qt::ControlModifier, false, 101, "2*X",
         [&] { return f.xCalcFormula.str(); }},
        {"Y-Achse umrechnen", Qt::Key_Y, Qt::ControlModifier, false, 101, "Y-1",
         [&] { return f.yCalcFormula.str(); }},
        {"Achsen verknüpfen", Qt::Key_A, Qt::ControlModifier, false, 101, "Y=X",
         [&] { return f.xyCalcFormula.str(); }},
        {"Funktion", Qt::Key_F, Qt::ControlModifier, false, 101, "2*X",
         [&] { return f.functionFormula.str(); }},
        {"Y-Spalte erzeugen", Qt::Key_E, Qt::AltModifier, true, 101, "2*X",
         [&] { return f.yColumnFormula.str(); }},
        {"X-Spalte erzeugen", Qt::Key_E, Qt::AltModifier, false, 101, "1",
         [&] { return f.columnStart.str(); }},
        {"Darstellungs-Optionen", Qt::Key_G, Qt::AltModifier, false, 101, "Neu",
         [&] { return app.diagram.Titel.str(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Alt+E opens a different dialog depending on the cursor's column. The step to the right
        // is undone at the end, so the next case starts in X again.
        if (c.inColumnA) QTest::keyClick(editor, Qt::Key_Right);
        QWidget* focused = nullptr;
        QWidget* field = nullptr;
        test::whenModalAppears<QtDialog>([&](QtDialog& d) {
            const CancelAfterwards cancel(d);
            activate(d);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.name));
            // Noted while the dialog is open, since closing it takes the focus away.
            focused = QApplication::focusWidget();
            field = d.control(c.field);

            // What a user types goes to the field with the focus.
            QTest::keyClicks(focused, c.typed);
            QTest::keyClick(focused, Qt::Key_Return);
        });
        QTest::keyClick(editor, Qt::Key(c.key), c.modifier);
        EXPECT_EQ(focused, field);
        EXPECT_EQ(c.stored(), c.typed.toStdString());
        backToTheFrame();
        editor->setFocus();
        if (c.inColumnA) QTest::keyClick(editor, Qt::Key_Left);
    }

    // The calculator: its expression field first, and after Tab the x field, each replaced.
    test::whenModalAppears<QtDialog>([&](QtDialog& d) {
        const CancelAfterwards cancel(d);
        activate(d);
        // The focus widget is asked for again at each key, so what follows Tab lands in the x
        // field: x+1 with x = 3 gives 4.
        QTest::keyClicks(QApplication::focusWidget(), "x+1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "3");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(qobject_cast<QLabel*>(d.control(103))->text(), "4.000000");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(app.formulaTexts.calculatorExpression, "x+1");
    EXPECT_EQ(app.formulaTexts.calculatorVariable, "3");
}

}  // namespace
}  // namespace zepo
