#include "measure/qt_serial_backend.h"

#include <string>

namespace zepo {
namespace {

int msecs(uint32_t waitMs) {
    return waitMs > 60000 ? 60000 : static_cast<int>(waitMs);
}

bool isDisconnect(QSerialPort::SerialPortError e) {
    return e == QSerialPort::ReadError || e == QSerialPort::ResourceError ||
           e == QSerialPort::WriteError || e == QSerialPort::NotOpenError;
}

}  // namespace

QtSerialBackend::QtSerialBackend() {
    QObject::connect(&m_port, &QSerialPort::errorOccurred, &m_port,
                     [this](QSerialPort::SerialPortError e) { onError(e); });
}

void QtSerialBackend::onError(QSerialPort::SerialPortError error) {
    if (m_vanished || !m_port.isOpen() || !isDisconnect(error)) return;
    m_vanished = true;
    m_lastError = m_port.errorString();
    // Not from inside the port's own notification: closed once that has returned.
    QMetaObject::invokeMethod(
        &m_port,
        [this] {
            if (m_vanished && m_port.isOpen()) m_port.close();
        },
        Qt::QueuedConnection);
}

bool QtSerialBackend::open(std::string_view portName, const LineSetting& line) {
    m_vanished = false;
    if (m_port.isOpen()) m_port.close();
    m_port.setPortName(QString::fromStdString(serialDevicePath(portName)));
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_lastError = m_port.errorString();
        m_port.clearError();
        return false;
    }
    const bool set =
        m_port.setBaudRate(line.baudRate) &&
        m_port.setDataBits(line.dataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8) &&
        m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(QSerialPort::TwoStop) &&
        m_port.setFlowControl(QSerialPort::NoFlowControl);
    // A pseudo-terminal has no modem lines: UnsupportedOperationError there is harmless, and
    // the result of the line setting is not looked at either, as with the boxes' own driver.
    (void)set;
    // A receive queue of one byte: the protocols read byte by byte, and a device that talks
    // unasked wakes the program once, not for every byte, until what came is read.
    m_port.setReadBufferSize(1);
    m_port.setDataTerminalReady(false);
    m_port.setRequestToSend(false);
    m_port.clearError();
    return true;
}

void QtSerialBackend::close() {
    if (m_port.isOpen()) m_port.close();
    m_port.clearError();
}

SerialStatus QtSerialBackend::judgeError() {
    const QSerialPort::SerialPortError e = m_port.error();
    if (isDisconnect(e)) {
        m_lastError = m_port.errorString();
        m_port.clearError();
        return SerialStatus::Disconnected;
    }
    m_port.clearError();
    return SerialStatus::Nothing;
}

SerialStatus QtSerialBackend::write(uint8_t byte, uint32_t waitMs) {
    if (m_vanished || !m_port.isOpen()) return SerialStatus::Disconnected;
    // A byte that did not go out last time is still queued: wait for it instead of adding it
    // again.
    if (m_port.bytesToWrite() == 0) {
        const char c = static_cast<char>(byte);
        if (m_port.write(&c, 1) != 1) return judgeError();
        // Straight to the driver when it has room, which it nearly always has.
        m_port.flush();
    }
    if (m_port.bytesToWrite() == 0 || m_port.waitForBytesWritten(msecs(waitMs)) ||
        m_port.bytesToWrite() == 0)
        return SerialStatus::Done;
    return judgeError();
}

SerialStatus QtSerialBackend::read(uint8_t& byte, uint32_t waitMs) {
    if (m_vanished || !m_port.isOpen()) return SerialStatus::Disconnected;
    if (m_port.bytesAvailable() == 0 && !m_port.waitForReadyRead(msecs(waitMs))) {
        const SerialStatus s = judgeError();
        if (s == SerialStatus::Disconnected || m_port.bytesAvailable() == 0) return s;
    }
    char c = 0;
    if (!m_port.getChar(&c)) return judgeError();
    byte = static_cast<uint8_t>(c);
    return SerialStatus::Done;
}

}  // namespace zepo
