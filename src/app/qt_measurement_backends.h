#pragma once

namespace zepo {

struct AppState;

/// Gives the measurements their real backends: the serial link on QSerialPort, on Windows on
/// the system's communications API (COM1..COM4 after $ZEPO_COM1..4), the keyboard check on
/// the Qt event queue, and the card after $ZEPO_CARD: "none" (the default, an empty bus),
/// "dev-port" (Linux only: raw I/O through devPortPath; if it cannot be opened the user is
/// told once and the card falls back to none) or "sim"
/// (the simulated COMPACT box, inputs after $ZEPO_SIM_E1 and $ZEPO_SIM_E2, and beside it the
/// simulated oscilloscope, channels after $ZEPO_SIM_CH1 and $ZEPO_SIM_CH2). Call it once the
/// frame exists, so that a message box has its owner.
void installMeasurementBackends(AppState& app, const char* devPortPath = "/dev/port");

}  // namespace zepo
