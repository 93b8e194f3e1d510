#include "measure/qt_serial_backend.h"

#ifndef _WIN32

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

std::string groupName(gid_t gid) {
    if (const group* g = ::getgrgid(gid)) return g->gr_name;
    return std::to_string(gid);
}

/// What the device node says before anything is opened: missing (also a link to nowhere) or
/// not a character device (a file, a FIFO), else Other.
SerialOpenFailure inspectDevice(const std::string& device) {
    SerialOpenFailure f;
    f.device = device;
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0) {
        const int e = errno;
        f.fault = e == EACCES ? SerialFault::NoPermission : SerialFault::Missing;
        f.systemText = std::strerror(e);
    } else if (!S_ISCHR(st.st_mode)) {
        f.fault = SerialFault::NotATty;
    }
    return f;
}

/// After QSerialPort refused (qtError): opens the device once on its own, without waiting for
/// carrier, to learn why: no permission, busy, gone meanwhile, not a terminal.
void explainRefusal(SerialOpenFailure& f, QSerialPort::SerialPortError qtError) {
    const int fd = ::open(f.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        f.systemText = std::strerror(e);
        struct stat st {};
        if (e == EACCES || e == EPERM) {
            f.fault = SerialFault::NoPermission;
            if (::stat(f.device.c_str(), &st) == 0) f.group = groupName(st.st_gid);
        } else if (e == EBUSY) {
            f.fault = SerialFault::Busy;
        } else if (e == ENOENT || e == ENXIO || e == ENODEV) {
            f.fault = SerialFault::Missing;
        }
        return;
    }
    const bool tty = ::isatty(fd);
    ::close(fd);
    if (!tty)
        f.fault = SerialFault::NotATty;
    else if (qtError == QSerialPort::PermissionError)
        f.fault = SerialFault::Busy;  // it opens on its own: the lock of another program
}

}  // namespace

QtSerialBackend::QtSerialBackend(std::function<std::string(std::string_view)> devicePath)
    : m_devicePath(std::move(devicePath)) {
    if (!m_devicePath) m_devicePath = [](std::string_view name) { return serialDevicePath(name); };
    QObject::connect(&m_port, &QSerialPort::errorOccurred, &m_port,
                     [this](QSerialPort::SerialPortError e) { onError(e); });
}

bool QtSerialBackend::lineGone() const {
    if (!m_port.isOpen()) return true;
    pollfd p{static_cast<int>(m_port.handle()), POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return true;
    struct stat st {};
    return ::stat(m_device.c_str(), &st) != 0 && errno == ENOENT;
}

void QtSerialBackend::onError(QSerialPort::SerialPortError error) {
    if (m_vanished || !m_port.isOpen() || !isDisconnect(error)) return;
    if (!lineGone()) return;  // another reader took the bytes: the line is still there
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
    m_device = m_devicePath(portName);
    m_failure = inspectDevice(m_device);
    // A file or a FIFO is no line: refused before anything opens it.
    if (m_failure.fault != SerialFault::Other) return false;
    m_port.setPortName(QString::fromStdString(m_device));
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_lastError = m_port.errorString();
        m_failure.systemText = m_lastError.toStdString();
        explainRefusal(m_failure, m_port.error());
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
        return lineGone() ? SerialStatus::Disconnected : SerialStatus::ReadFailed;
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
        // Straight to the driver when it has room, which it nearly always has: the port's own
        // queue would switch its write notice on and off for every byte.
        if (writeNow(c)) return SerialStatus::Done;
        // No room, or a fault: the port queues the byte and judges the fault.
        if (m_port.write(&c, 1) != 1) return judgeError();
        m_port.flush();
    }
    if (m_port.bytesToWrite() == 0 || m_port.waitForBytesWritten(msecs(waitMs)) ||
        m_port.bytesToWrite() == 0)
        return SerialStatus::Done;
    return judgeError();
}

bool QtSerialBackend::writeNow(char c) {
    const auto byte = static_cast<uint8_t>(c);
    return writeAtOnce(std::span<const uint8_t>(&byte, 1)) == 1;
}

std::size_t QtSerialBackend::writeAtOnce(std::span<const uint8_t> bytes) {
    // Only behind nothing queued, so that the order stays; a fault is left to write.
    if (m_vanished || !m_port.isOpen() || m_port.bytesToWrite() != 0 || bytes.empty()) return 0;
    ssize_t n = 0;
    do {
        n = ::write(static_cast<int>(m_port.handle()), bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

QtSerialBackend::Direct QtSerialBackend::readNow(uint8_t& byte, uint32_t waitMs) {
    pollfd p{static_cast<int>(m_port.handle()), POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&p, 1, msecs(waitMs));
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) return Direct::TimedOut;
    // A hang-up or a fault is the port's to judge.
    if (ready < 0 || p.revents != POLLIN) return Direct::PortsTurn;
    char c = 0;
    if (::read(p.fd, &c, 1) != 1) return Direct::PortsTurn;
    byte = static_cast<uint8_t>(c);
    return Direct::Done;
}

SerialStatus QtSerialBackend::read(uint8_t& byte, uint32_t waitMs) {
    if (m_vanished || !m_port.isOpen()) return SerialStatus::Disconnected;
    // What came while the event queue served the port waits in the port's queue; else the
    // byte is taken from the driver itself, without the port's notices and buffers.
    if (m_port.bytesAvailable() == 0) {
        switch (readNow(byte, waitMs)) {
            case Direct::Done:
                return SerialStatus::Done;
            case Direct::TimedOut:
                return judgeError();
            case Direct::PortsTurn:
                waitMs = 0;  // what the line said is there already
                break;
        }
    }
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

#endif
