#include "platform/millisecond_clock.h"

#include <chrono>
#include <thread>

namespace zepo {

void MillisecondClock::waitMs(uint16_t n) {
    const uint32_t start = nowMs();
    while (nowMs() - start < n)
        idle();
}

uint32_t SteadyMillisecondClock::nowMs() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void SteadyMillisecondClock::idle() {
    // A sub-millisecond nap keeps the wait accurate without burning a core.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

}  // namespace zepo
