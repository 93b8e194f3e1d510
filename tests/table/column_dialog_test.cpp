/*
 * Drives the name and column generator dialogs as real Qt windows built from their templates, with
 * key presses and mouse clicks in place of a user. runWith() shows the dialog and hands it to a
 * callback, which must close it for the run to return; the tests then compare the result code and
 * the application state.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/qt_dialog_builder.h"
#include "resources/dialog_templates.h"
#include "support/test_support.h"
#include "table/column_generator.h"
#include "table/column_name.h"

namespace zepo {
namespace {

/// Runs a dialog from its template and lets user() act on it once it is up.
int runWith(const DialogTemplate& t, DialogProcedure& procedure,
            std::function<void(QtDialog&)> user) {
    QtDialog dialog(t, procedure, nullptr);
    // The zero timeout is delivered by the dialog's own event loop, so user() has to be queued
    // before run(), which blocks until the dialog closes.
    QTimer::singleShot(0, &dialog, [&dialog, user] { user(dialog); });
    return dialog.run();
}

QLineEdit* edit(QtDialog& d, int id) {
    return qobject_cast<QLineEdit*>(d.control(id));
}

TEST(ColumnNameDialogWindow, EnterConfirmsAndEscapeCancels) {
    test::TestApp t;
    const DialogTemplate* name = findDialogTemplate(ColumnNameDialog::kTemplate);
    ASSERT_TRUE(name);
    t.app.editor.nameEditColumn = 2;
    ColumnNameDialog procedure(t.app);
    const int ok = runWith(*name, procedure, [](QtDialog& d) {
        QLineEdit* e = edit(d, 101);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->text(), "B");
        // Only the edit field shows; the default button lies outside the dialog.
        EXPECT_FALSE(d.rect().contains(d.control(1)->geometry()));
        // Selecting all first makes the typed text replace the B rather than join it.
        e->selectAll();
        QTest::keyClicks(e, "Spannung12");
        QTest::keyClick(e, Qt::Key_Return);
    });
    EXPECT_EQ(ok, IDOK);
    // Ten characters were typed and seven are kept.
    EXPECT_STREQ((*t.app.table)[2].name, "Spannun");

    const int cancelled = runWith(*name, procedure, [](QtDialog& d) {
        QLineEdit* e = edit(d, 101);
        e->selectAll();
        QTest::keyClicks(e, "Neu");
        QTest::keyClick(e, Qt::Key_Escape);
    });
    // Neu was typed but Escape discards it, so the name from the first run stays.
    EXPECT_EQ(cancelled, IDCANCEL);
    EXPECT_STREQ((*t.app.table)[2].name, "Spannun");
}

TEST(ColumnGeneratorDialogWindow, FieldsShowAndTakeTheTexts) {
    test::TestApp t;
    const DialogTemplate* crea = findDialogTemplate(ColumnGeneratorDialog::kTemplate);
    ASSERT_TRUE(crea);
    ColumnGeneratorDialog procedure(t.app);
    const int result = runWith(*crea, procedure, [](QtDialog& d) {
        EXPECT_EQ(d.windowTitle(), "X-Spalte erzeugen");
        EXPECT_EQ(edit(d, 101)->text(), "0");
        EXPECT_EQ(edit(d, 102)->text(), "2*PI");
        EXPECT_EQ(edit(d, 103)->text(), "PI/50");
        for (int id : {101, 102, 103, 1, 2})
            EXPECT_TRUE(d.rect().contains(d.control(id)->geometry())) << id;
        edit(d, 103)->selectAll();
        QTest::keyClicks(edit(d, 103), "PI/10");
        QTest::mouseClick(qobject_cast<QPushButton*>(d.control(1)), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    // The field's text is kept as typed, not as the number it stands for.
    EXPECT_EQ(t.app.formulaTexts.columnStep, "PI/10");
}

}  // namespace
}  // namespace zepo
