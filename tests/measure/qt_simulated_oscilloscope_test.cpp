/*
 * Installs the measurement backends as the environment asks and reads the oscilloscope through the
 * card port, first with the simulated card and then with none. The variables are needed only
 * during the install call and are removed right after it, which also prepares the second install.
 * A manual clock decides when the sweep is done.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/program_services.h"
#include "app/qt_measurement_backends.h"
#include "measure/measurement_devices.h"
#include "measure/oscilloscope_protocol.h"
#include "platform/millisecond_clock.h"
#include "state/app_state.h"
#include "support/scripted_desktop.h"

namespace zepo {
namespace {

TEST(SimulatedOscilloscopeBackend, ZepoCardSimPutsTheOscilloscopeOnTheCard) {
    ManualClock clock;
    test::ScriptedDesktop desktop;
    AppState app(clock, desktop, buildProgramServices);
    ::setenv("ZEPO_CARD", "sim", 1);
    ::setenv("ZEPO_SIM_CH1", "constant:offset=1", 1);
    ::setenv("ZEPO_SIM_CH2", "-2", 1);
    installMeasurementBackends(app);
    ::unsetenv("ZEPO_CARD");
    ::unsetenv("ZEPO_SIM_CH1");
    ::unsetenv("ZEPO_SIM_CH2");

    // Both installs exchange the backend behind this port, so the reference holds throughout.
    CardPort& card = app.devices.card;
    ScopeSettings& s = app.scope.settings;
    std::vector<Point> points(kScopeSamples);
    initScopeCard(card, s);
    EXPECT_EQ(sweepStatus(card), 16);  // armed; the manual clock does not move
    clock.advance(10);                 // 10 divisions of 1 ms
    EXPECT_EQ(sweepStatus(card), 0);
    readScopeTrace(card, s, 1, app.scope.traces[0], points, Rect{0, 0, 256, 256});
    readScopeTrace(card, s, 2, app.scope.traces[1], points, Rect{0, 0, 256, 256});
    // Raw 128 is zero and one unit is 28 counts: 128 + 1 x 28 = 156, and on channel 2 128 - 2 x 28
    // = 72.
    EXPECT_EQ(app.scope.traces[0][1000], 156);
    EXPECT_EQ(app.scope.traces[1][1000], 72);

    installMeasurementBackends(app);  // no ZEPO_CARD: the open bus
    readScopeTrace(card, s, 1, app.scope.traces[0], points, Rect{0, 0, 256, 256});
    // An open bus reads as 0xFF, so samples are 255 and the status bit 16 never clears.
    EXPECT_EQ(app.scope.traces[0][1000], 255);
    EXPECT_EQ(sweepStatus(card), 16);
}

}  // namespace
}  // namespace zepo
