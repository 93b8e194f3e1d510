#pragma once

// The desktop's session manager asking, before the session ends (logout, shutdown), whether
// the program has anything to save.

namespace zepo {

class SessionEndRequest {
public:
    virtual ~SessionEndRequest() = default;
    /// Asks the manager for leave to talk to the user; true when it is given.
    virtual bool allowsInteraction() = 0;
    /// The talk with the user is over; the session may go on ending.
    virtual void release() = 0;
    /// The user wants the session not to end.
    virtual void cancel() = 0;
};

}  // namespace zepo
