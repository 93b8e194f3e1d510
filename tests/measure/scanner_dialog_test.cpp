/*
 * Runs the scanner dialog with real Qt widgets inside the real frame window, fed by a simulated
 * card on a manual clock. The script is registered first, because the command that opens the
 * dialog returns only when the dialog has closed. It clicks and types like a user and reads pixels
 * back from the screen control. What the transfer left in the table, the diagram and the settings
 * is checked after the dialog has gone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/command_dispatch.h"
#include "app/frame_window.h"
#include "app/qt_desktop.h"
#include "measure/measurement_devices.h"
#include "measure/scanner_procedure.h"
#include "platform/qt_dialog_builder.h"
#include "simulators/simulated_card.h"
#include "simulators/simulated_oscilloscope.h"
#include "state/app_state.h"
#include "support/qt_frame.h"
#include "support/qt_modal.h"

namespace zepo {
namespace {

QColor pixel(QWidget* w, int x, int y) {
    // grab renders the widget anew, so the pixel reflects the current state even if no paint event
    // has been handled yet.
    return w->grab().toImage().pixelColor(x, y);
}

TEST(ScannerWindow, ScansShowsAndTransfersThroughTheRealFrame) {
    test::QtFrameApp program;
    ManualClock& clock = program.clock;
    AppState& app = program.app;
    FrameWindow& frame = program.frame;
    ASSERT_TRUE(test::startFrame(frame));
    // ZEPO_CARD=sim: the simulated card with its oscilloscope, a sine on channel 1.
    auto scope = std::make_unique<SimulatedOscilloscope>(clock, SimulatedScopeSettings{});
    // Taken before the object moves into the card, which moves into the port; it stays usable as
    // long as that backend is installed.
    SimulatedOscilloscope& sim = *scope;
    auto card = std::make_unique<SimulatedCard>();
    card->attach(std::move(scope));
    app.devices.card.setBackend(std::move(card));

    // Without this flag the test would pass silently if the dialog never appeared, since the
    // checks sit inside the callback.
    bool ran = false;
    test::whenModalAppears<QtDialog>([&](QtDialog& d) {
        ran = true;
        EXPECT_EQ(d.windowTitle(), "ZEPO & HAMEG HM205-3");
        auto* list = qobject_cast<QComboBox*>(d.control(kTimeDivList));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count(), 18);
        EXPECT_EQ(list->itemText(12), "0,5 ms");

        QWidget* screen = d.control(kScopeScreen);
        ASSERT_TRUE(screen);
        const int w = screen->width(), h = screen->height();
        QTest::mouseClick(qobject_cast<QRadioButton*>(d.control(kCh1Button)), Qt::LeftButton);
        // The click fetches the trace at once, so application and oscilloscope must already agree
        // here.
        EXPECT_EQ(app.scope.traces[0][700], sim.memory(1)[700]);
        // Green trace on black; a sample away from the graticule lines.
        const int i = 700;
        const int x = scopeX(i, w), y = scopeY(sim.memory(1)[i], h);
        EXPECT_EQ(pixel(screen, x, y), QColor(0, 255, 0));
        // Above or below the trace, off the graticule: the black background.
        const auto onGrid = [&](int yy) {
            if (yy == h / 2) return true;
            // The raw sample values at which the horizontal graticule lines are drawn.
            for (int v : {15, 42, 69, 98, 127, 155, 182, 210, 239})
                if (yy == scopeY(v, h)) return true;
            return false;
        };
        // Goes 15 pixels from the trace towards the middle, which keeps the row on the screen,
        // then moves down past any graticule line.
        int free = y > h / 2 ? y - 15 : y + 15;
        while (onGrid(free))
            ++free;
        EXPECT_EQ(pixel(screen, x, free), QColor(0, 0, 0));
        EXPECT_EQ(pixel(screen, w / 2, 3), QColor(95, 95, 95));  // the middle line

        QTest::mouseClick(qobject_cast<QCheckBox*>(d.control(kBackgroundBox)), Qt::LeftButton);
        EXPECT_EQ(pixel(screen, x, y), QColor(0, 255, 0));
        EXPECT_EQ(pixel(screen, x, free), QColor(255, 255, 255));

        // "0,5 ms" chosen with the keyboard.
        list->setFocus();
        // Twelve steps from entry 0 lead to entry 12.
        for (int k = 0; k < 12; ++k)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::mouseClick(qobject_cast<QPushButton*>(d.control(kTransferButton)), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());  // the transfer keeps the dialog open
        QTest::mouseClick(qobject_cast<QPushButton*>(d.control(IDOK)), Qt::LeftButton);
    });
    frame.command(CmdHameg);
    EXPECT_TRUE(ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(app.table->columns[0].count, 991);
    // Row 991 holds sample 1982 of 1984 over 10 divisions of 500 us: 1982 / 1984 x 5000 =
    // 4994.959677. It lies one past the last counted row.
    EXPECT_NEAR(app.table->columns[0].values[991], 4994.959677, 1e-6);
    EXPECT_EQ(app.diagram.Xachse.view(), "t/us");
    EXPECT_EQ(app.scope.settings.CH1, 1);
    EXPECT_EQ(app.scope.settings.background, 1);
    EXPECT_EQ(app.scope.settings.timeDivIndex, 12);
}

}  // namespace
}  // namespace zepo
