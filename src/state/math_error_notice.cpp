/*
 * Shows a message box for a failed math function unless a quiet period is still running, and hands
 * back 1.0 either way.
 */
#include "state/math_error_notice.h"

#include <cstdint>
#include <cstdio>

#include "platform/desktop.h"
#include "platform/millisecond_clock.h"
#include "platform/text_encoding.h"

namespace zepo {

double MathErrorNotice::mathError(const char* functionName) {
    static const std::string format = cp1252(
        "Die Aktion führte zu einem MATHEMATISCHER FEHLER bei:\n %s\nManuelle Skalierung...?");
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), functionName ? functionName : "");
    // "Later than" on a wrapping clock: the signed difference.
    const bool quiet =
        m_quietPeriodSet && static_cast<int32_t>(m_clock.nowMs() - m_nextNoticeTime) <= 0;
    if (!quiet) m_desktop.showMessage(Cp1252View(text), "ZEPO", MB_ICONINFORMATION);
    // The clock is read again, so the period counts from the return of showMessage: 1000 sets
    // 6000, a failure at 6000 stays quiet and one at 6001 shows.
    m_nextNoticeTime = m_clock.nowMs() + kQuietMs;
    m_quietPeriodSet = true;
    return 1.0;
}

}  // namespace zepo
