#pragma once

// What the Y-t and the XY recorder share: opening and closing the interface, noticing a
// vanished device, and the end of a transfer to the table.

#include <cstdint>

#include "model/interface_kind.h"
#include "platform/canvas.h"

namespace zepo {

struct AppState;

constexpr Colour kRecorderRed = rgb(255, 0, 0);
constexpr Colour kRecorderGreen = rgb(0, 255, 0);

/// How a box takes the recorders' output value: 'Q' for every box, ':' where it answered for it.
enum class RecorderOutput { Plain, Extended };

/// Opens the RS-BOX or sets up the COMPACT card after the chosen interface, takes the first
/// reading into e1, e2 and, on the serial port, probes for ':' outputs. False for PORBE, a
/// port that cannot be opened or a first reading without answer (only the link's own message
/// is shown then).
bool openRecorderInterface(AppState& app, InterfaceKind& kind, int16_t& e1, int16_t& e2,
                           RecorderOutput& output);
/// The output value v, with ':' or with 'Q' (or to the card).
void sendRecorderOutput(AppState& app, RecorderOutput output, int v);
/// Closes the serial port if one is open.
void closeRecorderInterface(AppState& app);
/// After a reading: whether the RS-BOX vanished during it or did not answer.
bool recorderDeviceLost(const AppState& app, InterfaceKind kind);
/// Tells the user that the device vanished or did not answer. The message box runs the dialog's
/// timer on, so the recorder stops reading before it calls this.
void reportLostDevice(AppState& app);
/// Captions, point list and repaints after the recorder has written the table.
void finishRecorderTransfer(AppState& app, const char* xCaption, const char* yCaption);

}  // namespace zepo
