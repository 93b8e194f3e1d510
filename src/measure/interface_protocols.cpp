/*
 * Carries out the byte exchanges with the measuring boxes, over d.serial for RS-BOX and PORBE and
 * over the card's ports for COMPACT. The open functions set serial.portId; outputValue and
 * readBothChannels ask serial.isOpen() to choose between line and card. An answer is a bare byte
 * known only by its place in the exchange, so the order of sends and reads must stay.
 */
#include "measure/interface_protocols.h"

#include "measure/measurement_devices.h"
#include "platform/millisecond_clock.h"

namespace zepo {
namespace {

// Wraps instead of clamping: 256 goes out as 0 and -1 as 255.
uint8_t lowByte(int v) {
    return static_cast<uint8_t>(v & 0xFF);
}

/// The COMPACT input sequence: the first read of port A is stale, the second is E2, the
/// third E1.
void compactReadSequence(MeasurementDevices& d, int16_t& e1, int16_t& e2) {
    CardPort& card = d.card;
    card.writePort(CardControl, kCardInputMode);
    d.clock.waitMs(1);
    card.writePort(CardPortB, kCompactSelectInput);
    d.clock.waitMs(1);
    // e1 only holds the stale byte until the last read replaces it.
    e1 = card.readPort(CardPortA);
    d.clock.waitMs(1);
    e2 = card.readPort(CardPortA);
    d.clock.waitMs(1);
    e1 = card.readPort(CardPortA);
}

}  // namespace

bool rsBoxOpen(MeasurementDevices& d) {
    SerialLink& s = d.serial;
    s.portId = s.open(s.portName.view(), kRsBoxBaud, 8);
    return s.portId >= 0;
}

int16_t rsBoxReadChannel(MeasurementDevices& d, int ch) {
    SerialLink& s = d.serial;
    // Bytes left from an earlier exchange would otherwise be taken for the answers to this one.
    s.flushInput();
    s.sendBytes({kRsBoxStart, kRsBoxNext});
    // The first answer is dropped; the second is E2 and the third E1.
    s.readByte();
    s.sendByte(kRsBoxNext);
    const int16_t r2 = s.readByte();
    if (ch == 2) return r2;
    s.sendByte(kRsBoxNext);
    return s.readByte();
}

void rsBoxReadBoth(MeasurementDevices& d, int16_t& e1, int16_t& e2) {
    SerialLink& s = d.serial;
    s.sendBytes({kRsBoxStart, kRsBoxNext});
    // Overwritten by the third answer, which is the real E1.
    e1 = s.readByte();
    s.sendByte(kRsBoxNext);
    e2 = s.readByte();
    s.sendByte(kRsBoxNext);
    e1 = s.readByte();
}

bool probeExtendedOutput(MeasurementDevices& d) {
    SerialLink& s = d.serial;
    if (!s.isOpen()) return false;
    s.sendByte(kProbeExtended);
    // A time-out gives -1, which differs from the answer byte, so a silent box counts as not
    // extended.
    return s.readByte() == kProbeAnswer;
}

void outputValue(MeasurementDevices& d, int v) {
    SerialLink& s = d.serial;
    if (!s.isOpen()) {
        compactOutput(d, v);
        return;
    }
    s.sendBytes({kOutputValue, lowByte(v)});
}

// Goes to the serial link in every case; unlike outputValue it has no fallback to the card.
void outputValueExtended(MeasurementDevices& d, int v) {
    d.serial.sendBytes({kOutputExtended, lowByte(v)});
}

bool compactInit(MeasurementDevices& d) {
    compactOutput(d, 0);
    d.clock.waitMs(1);
    // compactOutput leaves port A as an output, so the card is turned back to input here.
    d.card.writePort(CardControl, kCardInputMode);
    return true;
}

int16_t compactReadChannel(MeasurementDevices& d, int ch) {
    int16_t e1 = 0;
    int16_t e2 = 0;
    compactReadSequence(d, e1, e2);
    // Both inputs are read whichever is wanted; any ch other than 1 returns E2.
    return ch == 1 ? e1 : e2;
}

void compactReadBoth(MeasurementDevices& d, int16_t& e1, int16_t& e2) {
    compactReadSequence(d, e1, e2);
}

void compactOutput(MeasurementDevices& d, int v) {
    CardPort& card = d.card;
    d.clock.waitMs(1);
    // A mode word clears the 8255's output latches, so the select byte and the value must follow
    // it.
    card.writePort(CardControl, kCardOutputMode);
    d.clock.waitMs(1);
    card.writePort(CardPortB, kCompactSelectOutput);
    d.clock.waitMs(1);
    card.writePort(CardPortA, lowByte(v));
}

bool porbeOpen(MeasurementDevices& d) {
    SerialLink& s = d.serial;
    s.portId = s.open(s.portName.view(), kPorbeBaud, 8);
    if (s.portId < 0) return false;
    // The wake-up takes at least 20 ms and is skipped when the port did not open.
    for (int i = 0; i < 10; ++i) {
        s.sendByte(kPorbeWake);
        d.clock.waitMs(2);
    }
    return true;
}

int16_t porbeReadChannel(MeasurementDevices& d, int ch) {
    SerialLink& s = d.serial;
    s.sendBytes({kPorbeRead, lowByte(ch)});
    return s.readByte();
}

void readBothChannels(MeasurementDevices& d, int16_t& e1, int16_t& e2) {
    if (d.serial.isOpen())
        rsBoxReadBoth(d, e1, e2);
    else
        compactReadBoth(d, e1, e2);
}

}  // namespace zepo
