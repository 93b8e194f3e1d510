/*
 * Brackets a recorder's run: opening sets up the box or card and tries it with one reading, later
 * output values go out in the form settled at that opening, and closing releases the port. A
 * failed reading is remembered by the serial link, so a recorder can notice it, close the port and
 * only then report it.
 */
#include "measure/recorder_session.h"

#include <cstdio>

#include "measure/interface_protocols.h"
#include "measure/measurement_devices.h"
#include "measure/parameter_procedure.h"
#include "model/point_list.h"
#include "state/app_state.h"
#include "table/editor_flows.h"
#include "table/point_transfer.h"

namespace zepo {

bool openRecorderInterface(AppState& app, InterfaceKind& kind, int16_t& e1, int16_t& e2,
                           RecorderOutput& output) {
    output = RecorderOutput::Plain;
    kind = interfaceKindOf(app.measurement.interfaceChoice);
    if (kind == InterfaceKind::Porbe) return false;
    MeasurementDevices& d = app.devices;
    applyComPort(app);
    closeRecorderInterface(app);
    if (!(kind == InterfaceKind::RsBox ? rsBoxOpen(d) : compactInit(d))) return false;
    readBothChannels(d, e1, e2);
    if (recorderDeviceLost(app, kind)) {
        // Closing leaves the link's lost and no-answer marks standing, so the report below still
        // knows its cause; the next open of the link clears them.
        closeRecorderInterface(app);
        reportLostDevice(app);
        return false;
    }
    // Without an open port nothing is probed and output stays Plain.
    if (d.serial.isOpen() && probeExtendedOutput(d)) output = RecorderOutput::Extended;
    d.serial.forgiveNoAnswer();  // a box without ':' outputs need not answer the probe
    return true;
}

void sendRecorderOutput(AppState& app, RecorderOutput output, int v) {
    if (output == RecorderOutput::Extended)
        outputValueExtended(app.devices, v);
    else
        outputValue(app.devices, v);
}

void closeRecorderInterface(AppState& app) {
    if (app.devices.serial.isOpen()) app.devices.serial.close();
}

bool recorderDeviceLost(const AppState& app, InterfaceKind kind) {
    return kind == InterfaceKind::RsBox && app.devices.serial.failed();
}

void reportLostDevice(AppState& app) {
    app.devices.serial.reportFailure();
}

void finishRecorderTransfer(AppState& app, const char* xCaption, const char* yCaption) {
    refreshEditor(app);
    setAxisCaptions(app.diagram, xCaption, yCaption);
    tableToPoints(app);
    // Comes last, so that the plotter draws the new captions and points.
    app.windows().repaintPlotter();
}

}  // namespace zepo
