/*
 * Drives the recorder dialog through a real frame window, with a simulated card on a manual clock.
 * Triggering the menu action does not return until the modal dialog has closed, so the work on the
 * dialog is handed to a polling timer beforehand. That callback runs inside the dialog's event
 * loop, starts a run, compares pixels of the plot and presses the closing button. Control then
 * returns to the test, which checks the table and the axis caption.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/app_state.h"
#include "app/command_dispatch.h"
#include "app/frame_window.h"
#include "measure/qt_abort_key.h"
#include "measure/signal_model.h"
#include "measure/simulated_card.h"
#include "measure/yt_recorder.h"
#include "platform/qt_desktop.h"
#include "platform/qt_dialog_builder.h"
#include "support/qt_frame.h"

namespace zepo {
namespace {

// Looks one level deep, at entries directly inside the top menus and not at those of nested
// submenus. An unknown command gives null, so the caller has to test the result before triggering
// it.
QAction* menuAction(FrameWindow& frame, int command) {
    for (QAction* top : frame.frameMenuBar()->actions()) {
        if (!top->menu()) continue;
        for (QAction* a : top->menu()->actions())
            if (FrameWindow::commandOf(a) == command) return a;
    }
    return nullptr;
}

/// Runs act on dialog 22 once it is up (looked for at each turn of the event loop).
void whenRecorderAppears(std::function<void(QtDialog&)> act) {
    // This function returns before the dialog exists, so the timer has no parent and ends itself.
    // deleteLater is needed because the handler runs inside the timer's own signal.
    auto* timer = new QTimer;
    auto turns = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, turns] {
        auto* dialog = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->objectName() == "dialog22") {
            // Stopped before act runs, since act lets the event loop turn and a timer still
            // ticking would start act a second time on the same dialog.
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        } else if (++*turns > 2000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "dialog 22 did not appear";
        }
    });
    timer->start(1);
}

void click(QtDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.control(id));
    ASSERT_TRUE(button) << id;
    // Aims near the left edge at half height, because Qt's radio buttons and check boxes react on
    // their indicator and label, not across the full width of a wide control.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

/// The recorder through the real frame and the dialog builder: the menu opens dialog 22 on the
/// simulated COMPACT card, a fast run at 10 ms (on the manual clock, so at once) draws the
/// red trace across the plot, and "&Plotter" closes it with the run in the table.
TEST(YtRecorderWindow, MenuOpensDialog22AndPlotterClosesItWithTheRun) {
    ManualClock clock;
    QtDesktop desktop;
    AppState app(clock, desktop);
    app.devices.setAbortKey(std::make_unique<QtAbortKey>());
    app.measurement.interfaceChoice = InterfaceChoice::CompactE1OfT;
    SignalModel e1;
    e1.offset = 2.5;
    auto card = std::make_unique<SimulatedCard>();
    card->attach(std::make_unique<CompactBoxModel>(clock, e1, SignalModel{}));
    app.devices.card.setBackend(std::move(card));
    FrameWindow frame(app);
    desktop.setOwner(&frame);
    ASSERT_TRUE(test::startFrame(frame));
    QAction* action = menuAction(frame, CmdYtRecorder);
    ASSERT_TRUE(action);

    int plotWidth = 0;
    bool checked = false;
    whenRecorderAppears([&](QtDialog& dialog) {
        QWidget* plot = dialog.control(YtPlot);
        ASSERT_TRUE(plot);
        plotWidth = plot->width();
        const Rect area{0, 0, plot->width(), plot->height()};
        QImage before = plot->grab().toImage();
        EXPECT_EQ(before.pixel(3, 3), qRgb(0, 0, 0));
        EXPECT_EQ(before.pixel(0, 5), qRgb(128, 128, 128));

        click(dialog, 118);  // "  10"
        click(dialog, YtStart);
        QTRY_VERIFY(qobject_cast<QAbstractButton*>(dialog.control(YtStop))->isChecked());
        const QImage after = plot->grab().toImage();
        // The expected row comes from the program's own conversions, so this checks where the
        // trace is drawn and not the scaling itself.
        const int raw = voltsToRaw(2.5, 5.0);
        const int y = ytPixelY(area, static_cast<int16_t>(raw), false);
        EXPECT_EQ(after.pixel(plot->width() / 2, y), qRgb(255, 0, 0));
        EXPECT_EQ(after.pixel(plot->width() - 2, y), qRgb(255, 0, 0));
        EXPECT_EQ(after.pixel(plot->width() / 2, y - 3), before.pixel(plot->width() / 2, y - 3));
        checked = true;
        click(dialog, IDOK);
    });
    action->trigger();

    EXPECT_TRUE(checked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_GT(plotWidth, 100);
    // The run gives one row less than the plot has pixel columns: a plot 400 wide would leave 399
    // rows.
    EXPECT_EQ(app.table->columns[0].count, plotWidth - 1);
    EXPECT_NEAR(app.table->columns[1].values[10], 2.5, 0.02);
    EXPECT_EQ(std::string(app.diagram.Xachse.c_str()), "t/s");
}

}  // namespace
}  // namespace zepo
