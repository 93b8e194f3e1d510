#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "app/frame_window.h"
#include "app/program_services.h"
#include "app/qt_desktop.h"
#include "measure/measurement_devices.h"
#include "measure/qt_abort_key.h"
#include "measure/recorder_session.h"
#include "measure/xy_recorder.h"
#include "measure/yt_recorder.h"
#include "measure_fakes.h"
#include "platform/qt_dialog_builder.h"
#include "simulators/signal_model.h"
#include "simulators/simulated_card.h"
#include "state/app_state.h"
#include "support/qt_frame.h"
#include "support/qt_modal.h"

namespace zepo {
namespace {

QAction* menuAction(FrameWindow& frame, int command) {
    for (QAction* top : frame.frameMenuBar()->actions()) {
        if (!top->menu()) continue;
        for (QAction* a : top->menu()->actions())
            if (FrameWindow::commandOf(a) == command) return a;
    }
    return nullptr;
}

QString labelText(QtDialog& dialog, int id) {
    auto* label = qobject_cast<QLabel*>(dialog.control(id));
    return label ? label->text() : QString();
}

void click(QtDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.control(id));
    ASSERT_TRUE(button) << id;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

bool cyanNear(const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixel(x + dx, y + dy) == qRgb(0, 255, 255)) return true;
    return false;
}

/// The recorder through the real frame and the dialog builder: the menu opens dialog 22 on the
/// simulated COMPACT card, a fast run at 10 ms (on the manual clock, so at once) draws the
/// red trace across the plot, and "&Plotter" closes it with the run in the table.
TEST(YtRecorderWindow, MenuOpensDialog22AndPlotterClosesItWithTheRun) {
    ManualClock clock;
    QtDesktop desktop;
    AppState app(clock, desktop, buildProgramServices);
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
    test::whenModalAppears<QtDialog>([&](QtDialog& dialog) {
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
        const int raw = voltsToRaw(2.5, 5.0);
        const int y = ytPixelY(area, static_cast<int16_t>(raw), RecorderScale::Linear);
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
    EXPECT_EQ(app.table->columns[0].count, plotWidth - 1);
    EXPECT_NEAR(app.table->columns[1].values[10], 2.5, 0.02);
    EXPECT_EQ(std::string(app.diagram.Xachse.c_str()), "t/s");
}

/// The COMPACT box on the card at a constant input, calling back at given samples of the
/// recorder (each sample is one read sequence of three reads of port A).
class SampleHookCard : public CardBackend {
public:
    explicit SampleHookCard(uint8_t raw) : m_raw(raw) {}
    void write(uint16_t, uint8_t) override {}
    uint8_t read(uint16_t address) override {
        if (address - kDefaultCardBase != CardPortA) return 0xFF;
        if (++m_reads % 3 == 0 && onSample) onSample(m_reads / 3);
        return m_raw;
    }
    /// Called with the number of read sequences so far, the opening's reading being 1.
    std::function<void(int)> onSample;

private:
    uint8_t m_raw;
    int m_reads = 0;
};

/// What the window shows on the screen (the offscreen platform's backing store), not what a
/// fresh paint would draw.
QImage onScreen(QWidget& widget) {
    QWidget* window = widget.window();
    const QImage all = window->screen()->grabWindow(window->winId()).toImage();
    const QPoint at = widget.mapTo(window, QPoint(0, 0)) * all.devicePixelRatio();
    return all.copy(QRect(at, widget.size() * all.devicePixelRatio()));
}

/// Dauerlauf at 10 ms and at 50 ms: the runs that start again by themselves after a full width
/// draw each sample on the screen at once, as the first run does; a key ends the third run.
TEST(YtRecorderWindow, EveryRunOfTheDauerlaufIsDrawnLive) {
    for (const int intervalButton : {118, 117}) {  // "  10", "  50"
        SCOPED_TRACE(intervalButton);
        ManualClock clock;
        QtDesktop desktop;
        AppState app(clock, desktop, buildProgramServices);
        app.devices.setAbortKey(std::make_unique<QtAbortKey>());
        app.measurement.interfaceChoice = InterfaceChoice::CompactE1OfT;
        auto hooked = std::make_unique<SampleHookCard>(128);
        SampleHookCard* card = hooked.get();
        app.devices.card.setBackend(std::move(hooked));
        FrameWindow frame(app);
        desktop.setOwner(&frame);
        ASSERT_TRUE(test::startFrame(frame));
        QAction* action = menuAction(frame, CmdYtRecorder);
        ASSERT_TRUE(action);

        std::vector<std::string> looks;
        test::whenModalAppears<QtDialog>([&](QtDialog& dialog) {
            QWidget* plot = dialog.control(YtPlot);
            ASSERT_TRUE(plot);
            const int w = plot->width();
            const Rect area{0, 0, w, plot->height()};
            const int y = ytPixelY(area, 128, RecorderScale::Linear);
            // Samples of each run, counted from the opening's reading (1).
            const int lookAt = 40;
            card->onSample = [&, w, y](int sequence) {
                const int run = (sequence - 2) / w;
                const int sample = (sequence - 2) % w;
                if (sample != lookAt) return;
                const QImage screen = onScreen(*plot);
                char seen[96];
                std::snprintf(seen, sizeof seen, "run %d: %s %s", run + 1,
                              screen.pixel(lookAt / 2, y) == qRgb(255, 0, 0) ? "red" : "-",
                              screen.pixel(lookAt + 5, y) == qRgb(255, 0, 0) ? "ahead" : "-");
                looks.push_back(seen);
                if (run == 2) {
                    QCoreApplication::postEvent(
                        &dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}, " "));
                }
            };
            click(dialog, intervalButton);
            click(dialog, YtContinuous);
            click(dialog, YtStart);
            QTRY_COMPARE(looks.size(), std::size_t{3});
            QTRY_VERIFY(qobject_cast<QAbstractButton*>(dialog.control(YtStop))->isChecked());
            card->onSample = nullptr;
            click(dialog, IDCANCEL);
        });
        action->trigger();
        EXPECT_EQ(looks,
                  (std::vector<std::string>{"run 1: red -", "run 2: red -", "run 3: red -"}));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

/// The XY recorder through the real frame and the dialog builder on the card: a typed delay of
/// 5 ms, two moves of the inputs drawn as a cyan trace with the cross-hair on the sheet, and
/// "Zum &Plotter" with both points in the table.
TEST(XyRecorderWindow, MovesAreDrawnOnTheSheetAndReachTheTable) {
    ManualClock clock;
    QtDesktop desktop;
    AppState app(clock, desktop, buildProgramServices);
    app.measurement.interfaceChoice = InterfaceChoice::CompactE2OfE1;
    auto knobs = std::make_unique<test::KnobCard>();
    test::KnobCard* card = knobs.get();
    app.devices.card.setBackend(std::move(knobs));
    FrameWindow frame(app);
    desktop.setOwner(&frame);
    ASSERT_TRUE(test::startFrame(frame));
    QAction* action = menuAction(frame, CmdXyRecorder);
    ASSERT_TRUE(action);

    bool checked = false;
    test::whenModalAppears<QtDialog>([&](QtDialog& dialog) {
        QWidget* sheet = dialog.control(XySheet);
        auto* delay = qobject_cast<QLineEdit*>(dialog.control(XyDelay));
        ASSERT_TRUE(sheet && delay);
        EXPECT_EQ(delay->text(), "100");
        delay->selectAll();
        QTest::keyClicks(delay, "5");
        EXPECT_EQ(app.recorders.xy.timerPeriodMs, 5);

        const int w = sheet->width(), h = sheet->height();
        auto x = [w](int raw) { return static_cast<int>(raw / 255.0 * (w - 1)); };
        auto y = [h](int raw) { return static_cast<int>(h - raw / 255.0 * (h - 1)); };
        card->e1 = 51;
        card->e2 = 51;
        QTRY_COMPARE(labelText(dialog, XyPointCount), QString("001"));
        card->e1 = 204;
        card->e2 = 153;
        QTRY_COMPARE(labelText(dialog, XyPointCount), QString("002"));
        EXPECT_EQ(labelText(dialog, XyE1Volts), "4.00");
        EXPECT_EQ(labelText(dialog, XyE2Volts), "3.00");

        const QImage image = sheet->grab().toImage();
        EXPECT_TRUE(cyanNear(image, (x(51) + x(204)) / 2, (y(51) + y(153)) / 2));
        EXPECT_EQ(image.pixel(x(204), 3), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(3, y(153) - 1), qRgb(0, 255, 0));
        EXPECT_EQ(image.pixel(w / 2 + 7, 2), qRgb(0, 0, 0));  // away from grid and trace
        checked = true;
        auto* toPlotter = qobject_cast<QAbstractButton*>(dialog.control(XyToPlotter));
        QTest::mouseClick(toPlotter, Qt::LeftButton);
    });
    action->trigger();

    EXPECT_TRUE(checked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(app.table->columns[0].count, 1);
    EXPECT_DOUBLE_EQ(app.table->columns[0].values[1], 4.0);
    EXPECT_DOUBLE_EQ(app.table->columns[1].values[1], 3.0);
    EXPECT_EQ(app.recorders.xy.delayMs, 5);
    EXPECT_EQ(std::string(app.diagram.Yachse.c_str()), "E2/Volt");
}

}  // namespace
}  // namespace zepo
