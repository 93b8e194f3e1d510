#pragma once

namespace zepo {

/// Receives the failures of library math functions (log, sqrt, pow, ...). Returns the value that
/// replaces the failed result.
class MathErrorHandler {
public:
    virtual ~MathErrorHandler() = default;
    virtual double mathError(const char* functionName) = 0;
};

}  // namespace zepo
