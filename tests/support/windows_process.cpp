/*
 * Lets a test run its own program again as a child and meet it through named kernel objects: the
 * parent creates an event or a counter, and the child opens it by the same name. Each object owns
 * its handles and releases them in its destructor. A failed open shows in ok() or started();
 * set(), store() and load() need an object that did open.
 */
#include "support/windows_process.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace zepo::test {
namespace {

std::wstring wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

}  // namespace

unsigned long currentProcessId() {
    return ::GetCurrentProcessId();
}

NamedEvent::NamedEvent(const std::string& name, bool create) {
    const std::wstring w = wide(name);
    // Manual reset, initially unset: once set, the event stays set, so a wait that starts late
    // still sees it.
    m_handle = create ? ::CreateEventW(nullptr, TRUE, FALSE, w.c_str())
                      : ::OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, w.c_str());
}

NamedEvent::~NamedEvent() {
    if (m_handle) ::CloseHandle(m_handle);
}

void NamedEvent::set() {
    ::SetEvent(m_handle);
}

SharedCounter::SharedCounter(const std::string& name, bool create) {
    const std::wstring w = wide(name);
    m_mapping = create ? ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                              sizeof(LONG), w.c_str())
                       : ::OpenFileMappingW(FILE_MAP_WRITE, FALSE, w.c_str());
    if (m_mapping)
        m_value = static_cast<volatile long*>(
            ::MapViewOfFile(m_mapping, FILE_MAP_WRITE, 0, 0, sizeof(LONG)));
    if (m_value && create) store(0);
}

SharedCounter::~SharedCounter() {
    if (m_value) ::UnmapViewOfFile(const_cast<long*>(m_value));
    if (m_mapping) ::CloseHandle(m_mapping);
}

void SharedCounter::store(long value) {
    ::InterlockedExchange(m_value, value);
}

long SharedCounter::load() const {
    // Swapping 0 for 0 never changes the value but returns it atomically: a stored 5 is left alone
    // and 5 comes back.
    return ::InterlockedCompareExchange(m_value, 0, 0);
}

TestChild::TestChild(const std::string& test) {
    wchar_t program[MAX_PATH];
    if (::GetModuleFileNameW(nullptr, program, MAX_PATH) == 0) return;
    std::wstring command = std::wstring(L"\"") + program +
                           L"\" --gtest_also_run_disabled_tests --gtest_filter=" + wide(test);
    // The NUL handle must be inheritable, and CreateProcessW told to inherit handles, or the child
    // could not use it as its output.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE nul =
        ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = start.hStdError = nul;
    PROCESS_INFORMATION child{};
    if (::CreateProcessW(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                         &start, &child)) {
        m_process = child.hProcess;
        ::CloseHandle(child.hThread);
    }
    if (nul != INVALID_HANDLE_VALUE) ::CloseHandle(nul);
}

TestChild::~TestChild() {
    terminate();
}

bool TestChild::waitFor(const NamedEvent& event, unsigned long timeoutMs) {
    if (!m_process || !event.ok()) return false;
    // With both signalled the lowest index wins, so a child that sets the event and ends at once
    // still counts as a success.
    const HANDLE either[] = {event.handle(), m_process};
    return ::WaitForMultipleObjects(2, either, FALSE, timeoutMs) == WAIT_OBJECT_0;
}

// TerminateProcess only starts the end, hence the wait. Clearing the handle makes a second call,
// such as the destructor's, do nothing.
void TestChild::terminate() {
    if (!m_process) return;
    ::TerminateProcess(m_process, 9);
    ::WaitForSingleObject(m_process, INFINITE);
    ::CloseHandle(m_process);
    m_process = nullptr;
}

// Share mode 0 makes other opens for reading or writing fail while this handle lives. CreateFileW
// reports failure as INVALID_HANDLE_VALUE, not null, which ok() tests.
ExclusivelyOpen::ExclusivelyOpen(const std::filesystem::path& path)
    : m_handle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr)) {}

ExclusivelyOpen::~ExclusivelyOpen() {
    if (ok()) ::CloseHandle(m_handle);
}

bool ExclusivelyOpen::ok() const {
    return m_handle != INVALID_HANDLE_VALUE;
}

void waitForProcessEnd(unsigned long processId) {
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (!process) return;
    ::WaitForSingleObject(process, INFINITE);
    ::CloseHandle(process);
}

}  // namespace zepo::test
