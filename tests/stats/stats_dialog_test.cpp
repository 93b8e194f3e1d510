// "Regressionen" and "Mittelwerte" opened through the real frame with their accelerators, built
// by the Qt dialog builder, their one timer tick delivered as the event loop would deliver it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <functional>

#include "app/frame_window.h"
#include "app/program_services.h"
#include "app/qt_desktop.h"
#include "platform/qt_dialog_builder.h"
#include "state/app_state.h"
#include "support/qt_frame.h"

namespace zepo {
namespace {

class StatsDialogWindows : public ::testing::Test {
protected:
    void SetUp() override {
        desktop.setOwner(&frame);
        ASSERT_TRUE(test::startFrame(frame));
        QApplication::processEvents();  // the plotter's first drawing
    }

    /// Presses key with Ctrl at the focused widget and lets act work in the dialog it opens.
    /// Returns whether a dialog opened.
    bool pressAndAct(Qt::Key key, std::function<void(QtDialog&)> act) {
        bool opened = false;
        QTimer poll;
        int turns = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
            if (!dialog && ++turns < 2000) return;
            poll.stop();
            if (!dialog) return;
            opened = true;
            act(*dialog);
        });
        poll.start(1);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &frame;
        QTest::keyClick(target, key, Qt::ControlModifier);
        return opened;
    }

    /// The dialog's one timer: running with delayMs, then ticked once.
    static void tickOnce(QtDialog& d, int delayMs) {
        auto* timer = d.findChild<QTimer*>();
        ASSERT_TRUE(timer);
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), delayMs);
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick);
        EXPECT_FALSE(timer->isActive());  // once per opening
    }
    static QString label(QtDialog& d, int id) {
        auto* l = qobject_cast<QLabel*>(d.control(id));
        return l ? l->text() : QString("(no label %1)").arg(id);
    }

    ManualClock clock;
    QtDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    FrameWindow frame{app};
};

TEST_F(StatsDialogWindows, CtrlROpensRegressionenAndShowsTheFitsAfterItsTimer) {
    const bool opened = pressAndAct(Qt::Key_R, [&](QtDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Regressionen");
        EXPECT_EQ(app.currentDialog, 8);
        EXPECT_EQ(label(d, 105), "LIN:");
        EXPECT_EQ(label(d, 108), "LOG:");
        tickOnce(d, 500);
        // The start-up parabola y = x^2 for x = 1 to 100.
        EXPECT_EQ(label(d, 105), "LIN: R=  96.9% - y(x)=101.000*x-1717.000");
        EXPECT_EQ(label(d, 106), "POT: R= 100.0% - y(x)=1.000x^2.000");
        EXPECT_TRUE(label(d, 107).startsWith("EXP: R= "));
        EXPECT_TRUE(label(d, 108).startsWith("LOG: R= "));
        QTest::mouseClick(d.control(IDOK), Qt::LeftButton);
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(app.currentDialog, 0);
    EXPECT_FALSE(app.dialogMemory.reg.firstOpen);
    EXPECT_EQ(app.dialogMemory.reg.result, IDOK);
}

TEST_F(StatsDialogWindows, CtrlMOpensMittelwerteWithItsFieldsDisabledUntilTheTimer) {
    const bool opened = pressAndAct(Qt::Key_M, [&](QtDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Mittelwerte");
        for (int id = 110; id <= 117; ++id)
            EXPECT_FALSE(d.control(id)->isEnabled()) << id;
        tickOnce(d, 500);
        for (int id = 110; id <= 117; ++id)
            EXPECT_TRUE(d.control(id)->isEnabled()) << id;
        EXPECT_EQ(qobject_cast<QLineEdit*>(d.control(110))->text(), "50.5");
        EXPECT_EQ(qobject_cast<QLineEdit*>(d.control(111))->text(), "841.667");
        EXPECT_EQ(qobject_cast<QLineEdit*>(d.control(114))->text(), "3383.5");
        QTest::keyClick(&d, Qt::Key_Escape);  // the close box's way out
    });
    ASSERT_TRUE(opened);
    EXPECT_FALSE(app.dialogMemory.mw.firstOpen);
    EXPECT_EQ(app.dialogMemory.mw.result, IDCANCEL);
}

}  // namespace
}  // namespace zepo
