#pragma once

#include <cstdint>

#include "model/math_error_handler.h"

namespace zepo {

class MillisecondClock;
class Desktop;

/// The notice "Die Aktion führte zu einem MATHEMATISCHER FEHLER ...": at most one box per burst;
/// a failure less than 5000 ms after the previous one shows nothing and pushes the quiet period
/// on. The result is always 1.0.
class MathErrorNotice : public MathErrorHandler {
public:
    MathErrorNotice(MillisecondClock& clock, Desktop& desktop)
        : m_clock(clock), m_desktop(desktop) {}

    double mathError(const char* functionName) override;

    static constexpr uint32_t kQuietMs = 5000;

private:
    MillisecondClock& m_clock;
    Desktop& m_desktop;
    bool m_quietPeriodSet = false;  ///< false until the first failure: nothing to wait for yet
    uint32_t m_nextNoticeTime = 0;
};

}  // namespace zepo
