#pragma once

#include <cstdlib>

namespace zepo::fuzz {

/// A broken invariant ends the run as a crash, which the fuzzer records with its input.
inline void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace zepo::fuzz
