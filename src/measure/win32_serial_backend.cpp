#include "measure/win32_serial_backend.h"

#ifdef _WIN32

#include <windows.h>

#include <iterator>
#include <string>

#include "measure/win32_text.h"

namespace zepo {
namespace {

DWORD msecs(uint32_t waitMs) {
    return waitMs > 60000 ? 60000 : waitMs;
}

HANDLE handleOf(void* h) {
    return static_cast<HANDLE>(h);
}

bool isDirectory(const std::wstring& path) {
    const DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

/// Errors after which the handle is of no more use: the adapter was pulled (a USB serial
/// driver says so in any of these words), or Wine's pseudo-terminal hung up (not ready).
bool isDeviceGone(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_BAD_COMMAND:
        case ERROR_DEVICE_REMOVED:
        case ERROR_DEVICE_NOT_CONNECTED:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_INVALID_HANDLE:
        case ERROR_NOT_READY:
        case ERROR_GEN_FAILURE:
            return true;
        default:
            return false;
    }
}

}  // namespace

SerialFault serialOpenFault(uint32_t error, bool directory) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_DEVICE_NOT_CONNECTED:
            return SerialFault::Missing;
        case ERROR_ACCESS_DENIED:
            // A COM port opens for one program only: refused means another one has it. A
            // folder is refused the same way.
            return directory ? SerialFault::NotATty : SerialFault::Busy;
        case ERROR_SHARING_VIOLATION:
        case ERROR_BUSY:
            return SerialFault::Busy;
        default:
            return SerialFault::Other;
    }
}

std::string windowsErrorText(uint32_t error) {
    wchar_t text[512];
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, text, static_cast<DWORD>(std::size(text)), nullptr);
    if (n == 0) return "Fehler " + std::to_string(error);
    DWORD end = n;
    while (end > 0 && (text[end - 1] == L'\r' || text[end - 1] == L'\n' || text[end - 1] == L' '))
        --end;
    text[end] = L'\0';
    return utf8FromWide(text);
}

Win32SerialBackend::Win32SerialBackend(std::function<std::string(std::string_view)> devicePath)
    : m_devicePath(std::move(devicePath)) {
    if (!m_devicePath) m_devicePath = [](std::string_view name) { return serialDevicePath(name); };
}

Win32SerialBackend::~Win32SerialBackend() {
    close();
}

bool Win32SerialBackend::open(std::string_view portName, const LineSetting& line) {
    close();
    m_device = m_devicePath(portName);
    m_failure = SerialOpenFailure{};
    m_failure.device = m_device;
    const std::wstring path = wideFromUtf8(m_device);
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        m_failure.fault = serialOpenFault(e, e == ERROR_ACCESS_DENIED && isDirectory(path));
        m_failure.systemText = windowsErrorText(e);
        return false;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    // A file or the NUL device opens as well, but has no line setting.
    if (GetFileType(h) != FILE_TYPE_CHAR || !GetCommState(h, &dcb)) {
        m_failure.fault = SerialFault::NotATty;
        m_failure.systemText = windowsErrorText(GetLastError());
        CloseHandle(h);
        return false;
    }
    m_handle = h;
    m_timeoutsSet = false;
    SetupComm(h, 1024, 1024);
    dcb.BaudRate = static_cast<DWORD>(line.baudRate);
    dcb.ByteSize = line.dataBits == 7 ? 7 : 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = TWOSTOPBITS;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    // A framing error must not stop every read after it until it is cleared.
    dcb.fAbortOnError = FALSE;
    // As on Linux the result is not looked at: a line without modem lines (a pseudo-terminal
    // under Wine) refuses a part of it, and the boxes' own driver did not look either.
    SetCommState(h, &dcb);
    EscapeCommFunction(h, CLRDTR);
    EscapeCommFunction(h, CLRRTS);
    PurgeComm(h, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
    return true;
}

void Win32SerialBackend::close() {
    if (!m_handle) return;
    CloseHandle(handleOf(m_handle));
    m_handle = nullptr;
}

bool Win32SerialBackend::lineState(Win32LineState& state) const {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!m_handle || !GetCommState(handleOf(m_handle), &dcb)) return false;
    state.baudRate = dcb.BaudRate;
    state.dataBits = dcb.ByteSize;
    state.parity = dcb.Parity;
    state.stopBits = dcb.StopBits;
    state.handshake = dcb.fOutxCtsFlow || dcb.fOutxDsrFlow || dcb.fOutX || dcb.fInX ||
                      dcb.fDtrControl == DTR_CONTROL_HANDSHAKE ||
                      dcb.fRtsControl == RTS_CONTROL_HANDSHAKE;
    return true;
}

bool Win32SerialBackend::setTimeouts(uint32_t readWaitMs, uint32_t writeWaitMs) {
    // A write total of 0 would be no time-out at all.
    if (writeWaitMs == 0) writeWaitMs = 1;
    if (m_timeoutsSet && readWaitMs == m_readWaitMs && writeWaitMs == m_writeWaitMs) return true;
    COMMTIMEOUTS t{};
    if (readWaitMs == 0)
        t.ReadIntervalTimeout = MAXDWORD;  // with both totals 0: only what is there already
    else
        t.ReadTotalTimeoutConstant = readWaitMs;  // one byte or the wait, whichever is first
    t.WriteTotalTimeoutConstant = writeWaitMs;
    if (!SetCommTimeouts(handleOf(m_handle), &t)) return false;
    m_readWaitMs = readWaitMs;
    m_writeWaitMs = writeWaitMs;
    m_timeoutsSet = true;
    return true;
}

SerialStatus Win32SerialBackend::judgeError(uint32_t error) {
    m_lastError = windowsErrorText(error);
    DWORD errors = 0;
    COMSTAT status{};
    if (isDeviceGone(error) || !ClearCommError(handleOf(m_handle), &errors, &status)) {
        close();
        return SerialStatus::Disconnected;
    }
    return SerialStatus::ReadFailed;
}

SerialStatus Win32SerialBackend::write(uint8_t byte, uint32_t waitMs) {
    if (!m_handle) return SerialStatus::Disconnected;
    if (!setTimeouts(m_readWaitMs, msecs(waitMs))) return judgeError(GetLastError());
    DWORD sent = 0;
    if (!WriteFile(handleOf(m_handle), &byte, 1, &sent, nullptr)) return judgeError(GetLastError());
    return sent == 1 ? SerialStatus::Done : SerialStatus::Nothing;
}

SerialStatus Win32SerialBackend::read(uint8_t& byte, uint32_t waitMs) {
    if (!m_handle) return SerialStatus::Disconnected;
    if (!setTimeouts(msecs(waitMs), m_writeWaitMs)) return judgeError(GetLastError());
    DWORD got = 0;
    uint8_t b = 0;
    if (!ReadFile(handleOf(m_handle), &b, 1, &got, nullptr)) return judgeError(GetLastError());
    if (got != 1) return SerialStatus::Nothing;
    byte = b;
    return SerialStatus::Done;
}

}  // namespace zepo

#endif
