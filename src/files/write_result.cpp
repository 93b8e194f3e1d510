/*
 * Sorts system error numbers into the few causes a message can name; whatever fits none becomes
 * SystemError.
 */
#include "files/write_result.h"

#include <cerrno>

namespace zepo {

WriteFailure writeFailureOf(const std::error_code& ec) {
    if (!ec) return WriteFailure::SystemError;  // a failure without a number is still one
    if (ec == std::errc::no_space_on_device || ec == std::errc::file_too_large)
        return WriteFailure::NoSpace;
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return WriteFailure::NoPermission;
    if (ec == std::errc::read_only_file_system) return WriteFailure::ReadOnlyFileSystem;
    if (ec == std::errc::is_a_directory) return WriteFailure::NotRegularFile;
    return WriteFailure::SystemError;
}

WriteFailure writeFailureOf(int systemError) {
#ifdef EDQUOT
    // std::errc has no constant for an exceeded quota, so the raw number is tested first;
    // otherwise it would end as SystemError.
    if (systemError == EDQUOT) return WriteFailure::NoSpace;
#endif
    return writeFailureOf(std::error_code(systemError, std::generic_category()));
}

WriteResult WriteResult::fromErrno(int systemError) {
    return {writeFailureOf(systemError), systemError};
}

// A code of 0 gives SystemError with number 0, so the result still converts to false.
WriteResult WriteResult::fromErrorCode(const std::error_code& ec) {
    return {writeFailureOf(ec), ec.value()};
}

}  // namespace zepo
