#pragma once

// The command exchanges of the RS-BOX, PORBE and COMPACT interfaces. Raw values are bytes
// 0..255, or -1 after a time-out; E1 and E2 are the first and second analogue input.

#include <cstdint>

namespace zepo {

struct MeasurementDevices;

// Bytes on the wire.
constexpr uint8_t kRsBoxStart = 0xB0;
constexpr uint8_t kRsBoxNext = 0xD2;
constexpr uint8_t kProbeExtended = 0x0D;
constexpr uint8_t kProbeAnswer = 0x21;     ///< '!'
constexpr uint8_t kOutputValue = 0x51;     ///< 'Q'
constexpr uint8_t kOutputExtended = 0x3A;  ///< ':'
constexpr uint8_t kPorbeRead = 0x07;
constexpr uint8_t kPorbeWake = 0x00;

// 8255 control words and port B commands of the COMPACT box.
constexpr uint8_t kCardOutputMode = 0x89;  ///< A out, B out, C in
constexpr uint8_t kCardInputMode = 0x99;   ///< A in, B out, C in
constexpr uint8_t kCompactSelectOutput = 0x01;
constexpr uint8_t kCompactSelectInput = 0x02;

constexpr int32_t kRsBoxBaud = 19200;
constexpr int32_t kPorbeBaud = 9600;

bool rsBoxOpen(MeasurementDevices& d);
/// ch 1 (E1) or 2 (E2), after a flush.
int16_t rsBoxReadChannel(MeasurementDevices& d, int ch);
void rsBoxReadBoth(MeasurementDevices& d, int16_t& e1, int16_t& e2);
/// Only with a serial port open: true if the box answers 0x0D with '!'.
bool probeExtendedOutput(MeasurementDevices& d);
/// "Q" and the value on the serial port, or the card's output when no port is open.
void outputValue(MeasurementDevices& d, int v);
void outputValueExtended(MeasurementDevices& d, int v);

/// Puts the card into a known state and outputs 0; always true.
bool compactInit(MeasurementDevices& d);
int16_t compactReadChannel(MeasurementDevices& d, int ch);
void compactReadBoth(MeasurementDevices& d, int16_t& e1, int16_t& e2);
void compactOutput(MeasurementDevices& d, int v);

/// Opens at 9600 baud and wakes the box with ten 0x00 bytes, 2 ms apart.
bool porbeOpen(MeasurementDevices& d);
/// ch 1..4.
int16_t porbeReadChannel(MeasurementDevices& d, int ch);

/// RS-BOX while a serial port is open, else COMPACT.
void readBothChannels(MeasurementDevices& d, int16_t& e1, int16_t& e2);

}  // namespace zepo
