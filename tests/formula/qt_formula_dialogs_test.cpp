#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/frame_window.h"
#include "platform/qt_desktop.h"
#include "platform/qt_dialog_builder.h"
#include "state/app_state.h"
#include "support/qt_frame.h"
#include "support/qt_modal.h"

namespace zepo {
namespace {

class FormulaDialogWindowTest : public ::testing::Test {
protected:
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

    ManualClock clock;
    QtDesktop desktop;
    AppState app{clock, desktop};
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
        field->selectAll();
        QTest::keyClicks(field, "y*2");
        QTest::keyClick(field, Qt::Key_Return);  // presses OK; no line break
    });
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(shown, "Y+1");
    EXPECT_EQ(app.formulaTexts.yCalcFormula, "y*2");
    EXPECT_EQ(app.currentPoints->y[2], 18);  // 3^2 doubled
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
    EXPECT_EQ(app.currentPoints->y[2], 18);
}

TEST_F(FormulaDialogWindowTest, TheCalculatorStaysOpenOnReturn) {
    QString first, second;
    test::whenModalAppears<QtDialog>([&](QtDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Rechner");
        auto* result = qobject_cast<QLabel*>(d.control(103));
        ASSERT_TRUE(result);
        QTest::keyClick(d.control(101), Qt::Key_Return);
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
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(expression, Qt::Key_Escape);
    });
    QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(first, "1.7588e+11");
    EXPECT_EQ(second, "4.000000");
    EXPECT_EQ(app.formulaTexts.calculatorExpression, "x^2");
    EXPECT_EQ(app.formulaTexts.calculatorVariable, "2");
}

}  // namespace
}  // namespace zepo
