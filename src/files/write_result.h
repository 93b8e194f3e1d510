#pragma once

// Why writing a file failed, so that a message can name the cause: a full disk asks for
// another place, a missing permission for another folder.

#include <system_error>

namespace zepo {

enum class WriteFailure {
    None,
    NoSpace,             ///< the disk or the user's quota is full
    NoPermission,        ///< the user may not write the file or its folder
    ReadOnlyFileSystem,  ///< mounted read-only
    NotRegularFile,      ///< something else (a folder, a device) lies where the file belongs
    SystemError,         ///< any other refusal of the system
};

/// The outcome of a write: true when it succeeded, else the failure and the system's error
/// number behind it (0 when the program itself refused).
struct WriteResult {
    WriteFailure failure = WriteFailure::None;
    int systemError = 0;

    static WriteResult failed(WriteFailure failure, int systemError = 0) {
        return {failure, systemError};
    }
    /// The failure an error number of the system stands for.
    static WriteResult fromErrno(int systemError);
    static WriteResult fromErrorCode(const std::error_code& ec);

    explicit operator bool() const { return failure == WriteFailure::None; }
    bool operator==(const WriteResult&) const = default;
};

/// The failure an error number (errno) stands for.
WriteFailure writeFailureOf(int systemError);
WriteFailure writeFailureOf(const std::error_code& ec);

}  // namespace zepo
