#pragma once

#include <filesystem>

#include "files/file_reader.h"

namespace zepo {

struct AppState;
class PrivateProfile;

/// The profile beside a data file: everything after the name's last "." replaced by "ZEP"
/// ('C:\DATEN\VERSUCH1.TXT' gives 'C:\DATEN\VERSUCH1.ZEP'). A name without an extension of its
/// own (no ".", or only a leading one as in ".daten") gets ".ZEP" appended, and so does a data
/// file named *.ZEP, so the profile is never the data file. An empty path gives "".
std::filesystem::path companionProfilePath(const std::filesystem::path& dataPath);

/// Reads the diagram settings, axes, colours, fonts and the stored formula texts from the
/// data file's profile. Every key is read, so a missing file (or an empty path) sets every
/// setting to the profile's defaults, and so does a profile that is no regular file or
/// cannot be read: the result then says why (None otherwise). Repaints nothing.
ReadFailure readProfile(AppState& app, const std::filesystem::path& dataPath);
/// The same from a profile in memory.
void applyProfile(AppState& app, const PrivateProfile& profile);

enum class ProfileWriteResult {
    Written,
    OldOneUnreadable,  ///< it exists but could not be read: left as it is, nothing written
    Failed,            ///< it could not be written; the old one is unchanged
};
/// Writes every key into the data file's profile, keeping what else the file holds.
ProfileWriteResult writeProfile(AppState& app, const std::filesystem::path& dataPath);
/// Every key written into profile, in the order of a fresh profile.
void storeProfile(const AppState& app, PrivateProfile& profile);

}  // namespace zepo
