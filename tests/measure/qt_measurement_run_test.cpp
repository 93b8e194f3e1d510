/*
 * Exercises the real measurement backends, chosen through environment variables, instead of
 * scripted ones. A test sets the variables first and then calls installMeasurementBackends, which
 * puts the matching card or serial port into app.devices. One test reads single card values, the
 * other runs a whole slow measurement against a simulator process and ends it with a key press.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

#include "app/program_services.h"
#include "app/qt_measurement_backends.h"
#include "measure/interface_protocols.h"
#include "measure/measurement_devices.h"
#include "measure/sim_process.h"
#include "measure/slow_measurement.h"
#include "measure_fakes.h"
#include "platform/millisecond_clock.h"
#include "state/app_state.h"
#include "support/scripted_desktop.h"
#include "table/table_allocation.h"

namespace zepo {
namespace {

// The environment belongs to the whole process, so TearDown removes the variables lest they steer
// later tests. clock and desktop come before app because app is built from them.
struct RealBackends : ::testing::Test {
    SteadyMillisecondClock clock;
    test::ScriptedDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    void TearDown() override {
        ::unsetenv("ZEPO_CARD");
        ::unsetenv("ZEPO_COM2");
        ::unsetenv("ZEPO_SIM_E1");
    }
};

TEST_F(RealBackends, TheCardFollowsZepoCard) {
    ::setenv("ZEPO_CARD", "sim", 1);
    ::setenv("ZEPO_SIM_E1", "constant:offset=2.549", 1);
    installMeasurementBackends(app);
    compactInit(app.devices);
    // On a 5 V range with 255 steps, 130 stands for 130 * 5 / 255 = 2.549 V, the offset set above.
    EXPECT_EQ(compactReadChannel(app.devices, 1), 130);

    ::setenv("ZEPO_CARD", "none", 1);
    installMeasurementBackends(app);
    // Installing again replaces the simulated card; with no card a read gives 0xFF.
    EXPECT_EQ(compactReadChannel(app.devices, 1), 0xFF);
    EXPECT_TRUE(desktop.messages.empty());

    // Raw port access that cannot be had is said once, and the card is left out.
    ::setenv("ZEPO_CARD", "dev-port", 1);
    installMeasurementBackends(app, "/nonexistent/port");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "ZEPO");
    EXPECT_NE(desktop.messages[0].text.find("/nonexistent/port"), std::string::npos);
    EXPECT_EQ(compactReadChannel(app.devices, 1), 0xFF);
}

TEST_F(RealBackends, ASlowMeasurementOverThePseudoTerminalEndsByAKey) {
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({"--e1=2"}));
    ::setenv("ZEPO_COM2", sim.path.c_str(), 1);
    // Has to follow the start of the simulator, whose path goes into ZEPO_COM2.
    installMeasurementBackends(app);
    allocateTable(app);
    // Long enough that a busy machine does not overrun it.
    app.measurement.intervalSeconds = 0.2;
    QWidget editorWindow;
    editorWindow.show();
    editorWindow.setFocus();
    test::InterpretingEditor editor(app);
    editor.place(0, 0);
    // The user presses a key once two readings are in; the run sees it while it waits.
    QTimer watcher;
    // runSlowMeasurement blocks this thread, so the timer can fire only because the run handles
    // events while it waits.
    QObject::connect(&watcher, &QTimer::timeout, &editorWindow, [&] {
        if (app.editor.currentRow < 2) return;
        // Stopped before the key is sent, so that exactly one key press goes out.
        watcher.stop();
        QTest::keyClick(&editorWindow, Qt::Key_Space);
    });
    watcher.start(5);
    runSlowMeasurement(app, editor);

    const Column& x = (*app.table)[0];
    const Column& a = (*app.table)[1];
    const int rows = app.editor.currentRow;
    EXPECT_GE(rows, 2);
    // The watcher looks every 5 ms against an interval of 200 ms, so the key normally lands right
    // after the second reading; the bound leaves room for a slow machine.
    EXPECT_LE(rows, 4);
    for (int i = 0; i < rows; ++i) {
        SCOPED_TRACE(i);
        // The x column holds the nominal time, not the measured one: row 2 is 0.4 however late its
        // reading came.
        EXPECT_DOUBLE_EQ(x.values[i], 0.2 * i);
        EXPECT_EQ(a.values[i], 2.0);
    }
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[1].text, "Messung beendet.");
    // The run must release the port even when a key ends it.
    EXPECT_FALSE(app.devices.serial.isOpen());
}

}  // namespace
}  // namespace zepo
