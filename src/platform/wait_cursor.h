#pragma once

#include "platform/desktop.h"

namespace zepo {

/// The hourglass from here until end() or the end of the scope, whichever comes first, so
/// that no way out of a long operation leaves it on.
class WaitCursor {
public:
    explicit WaitCursor(Desktop& desktop) : m_desktop(&desktop) { desktop.setWaitCursor(true); }
    ~WaitCursor() { end(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    /// Back to the normal cursor now, before a message box for instance.
    void end() {
        if (!m_desktop) return;
        m_desktop->setWaitCursor(false);
        m_desktop = nullptr;
    }

private:
    Desktop* m_desktop;
};

}  // namespace zepo
