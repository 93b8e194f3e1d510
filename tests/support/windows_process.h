#pragma once

// Child processes and what they share with the test, on Windows; <windows.h> stays out of the
// header, as its macros clash with the program's names.

#include <filesystem>
#include <string>

namespace zepo::test {

unsigned long currentProcessId();

/// A named event, made by the parent (create) or opened by the child.
class NamedEvent {
public:
    NamedEvent(const std::string& name, bool create);
    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;
    bool ok() const { return m_handle != nullptr; }
    void set();
    void* handle() const { return m_handle; }

private:
    void* m_handle = nullptr;
};

/// A counter in named shared memory: it keeps its value when the process that wrote it dies.
class SharedCounter {
public:
    SharedCounter(const std::string& name, bool create);
    ~SharedCounter();
    SharedCounter(const SharedCounter&) = delete;
    SharedCounter& operator=(const SharedCounter&) = delete;
    bool ok() const { return m_value != nullptr; }
    void store(long value);
    long load() const;

private:
    void* m_mapping = nullptr;
    volatile long* m_value = nullptr;
};

/// This test program run again with one test (disabled ones included), its output discarded;
/// it inherits the environment. Terminated, if still running, when this goes.
class TestChild {
public:
    explicit TestChild(const std::string& test);
    ~TestChild();
    TestChild(const TestChild&) = delete;
    TestChild& operator=(const TestChild&) = delete;
    bool started() const { return m_process != nullptr; }
    /// Waits until the event is set (true) or the child ends or the time runs out (false).
    bool waitFor(const NamedEvent& event, unsigned long timeoutMs);
    /// Ends the child with TerminateProcess, as a crash would, and waits for its end.
    void terminate();

private:
    void* m_process = nullptr;
};

/// The file opened as another program may hold it: for writing, shared with nobody.
class ExclusivelyOpen {
public:
    explicit ExclusivelyOpen(const std::filesystem::path& path);
    ~ExclusivelyOpen();
    ExclusivelyOpen(const ExclusivelyOpen&) = delete;
    ExclusivelyOpen& operator=(const ExclusivelyOpen&) = delete;
    bool ok() const;

private:
    void* m_handle;
};

/// Returns when the process has ended (at once when there is no such process).
void waitForProcessEnd(unsigned long processId);

}  // namespace zepo::test
