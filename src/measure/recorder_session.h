#pragma once

// What the Y-t and the XY recorder share: opening and closing the interface, noticing a
// vanished device, and the end of a transfer to the table.

#include "measure/interface_kind.h"
#include "platform/canvas.h"

namespace zepo {

struct AppState;

constexpr Colour kRecorderRed = rgb(255, 0, 0);
constexpr Colour kRecorderGreen = rgb(0, 255, 0);

/// Opens the RS-BOX or sets up the COMPACT card after the chosen interface; false for PORBE or
/// a port that cannot be opened (only the link's own message is shown then).
bool openRecorderInterface(AppState& app, InterfaceKind& kind);
/// Closes the serial port if one is open.
void closeRecorderInterface(AppState& app);
/// After a reading: whether the RS-BOX vanished during it. Says so to the user each time it
/// returns true, so callers stop reading after the first.
bool recorderDeviceLost(AppState& app, InterfaceKind kind);
/// Captions, point list and repaints after the recorder has written the table.
void finishRecorderTransfer(AppState& app, const char* xCaption, const char* yCaption);

}  // namespace zepo
