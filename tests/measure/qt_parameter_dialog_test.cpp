/*
 * Drives the parameter procedure through a real Qt dialog built from its template, using mouse and
 * key events. The user's steps are queued before run() blocks in the dialog's event loop, and the
 * application state is checked once the OK click has ended it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "measure/measurement_devices.h"
#include "measure/parameter_procedure.h"
#include "platform/qt_dialog_builder.h"
#include "resources/dialog_templates.h"
#include "support/test_support.h"

namespace zepo {
namespace {

// Gives null if the control is missing or is not a line edit.
QLineEdit* edit(QtDialog& d, int id) {
    return qobject_cast<QLineEdit*>(d.control(id));
}

// Empties the field first, as typed characters would otherwise join the old text.
void retype(QLineEdit* e, const char* text) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

TEST(ParameterDialogWindow, TheUserChoosesWithKeysAndClicks) {
    test::TestApp t;
    MeasurementParameterProcedure procedure(t.app);
    const DialogTemplate* tmpl = findDialogTemplate(kParameterDialog);
    ASSERT_TRUE(tmpl);
    // The dialog works with the procedure by reference, so the procedure is declared first and
    // outlives it.
    QtDialog dialog(*tmpl, procedure, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Interface und Zeitwahl");
    // A zero timer fires only once an event loop runs, which here is the one inside run().
    QTimer::singleShot(0, &dialog, [&dialog] {
        EXPECT_EQ(edit(dialog, kIdInterval)->text(), "2");
        EXPECT_EQ(edit(dialog, kIdPortAddress)->text(), "$300");
        EXPECT_TRUE(qobject_cast<QRadioButton*>(dialog.control(101))->isChecked());
        EXPECT_TRUE(qobject_cast<QRadioButton*>(dialog.control(112))->isChecked());
        retype(edit(dialog, kIdInterval), "1/4");
        retype(edit(dialog, kIdPortAddress), "992");
        QTest::mouseClick(qobject_cast<QRadioButton*>(dialog.control(106)), Qt::LeftButton);
        QTest::mouseClick(qobject_cast<QRadioButton*>(dialog.control(113)), Qt::LeftButton);
        // Choosing 106 clears 101, as both belong to one group. The later checks show that 113, in
        // the other group, left 106 set.
        EXPECT_FALSE(qobject_cast<QRadioButton*>(dialog.control(101))->isChecked());
        QTest::mouseClick(qobject_cast<QPushButton*>(dialog.control(1)), Qt::LeftButton);
    });
    // 1 is the id of the OK button clicked last.
    EXPECT_EQ(dialog.run(), 1);
    EXPECT_EQ(t.app.measurement.interfaceChoice, InterfaceChoice::PorbeE1ToE4OfT);
    EXPECT_EQ(t.app.measurement.comPort, 3);
    EXPECT_EQ(t.app.measurement.intervalSeconds, 0.25);
    // 992 typed without $ is read as decimal, which is 0x3E0.
    EXPECT_EQ(t.app.devices.card.baseAddress, 0x3E0);
    EXPECT_EQ(t.app.devices.serial.portName, "COM3");
}

}  // namespace
}  // namespace zepo
