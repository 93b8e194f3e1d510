#pragma once

// The recovery journal on disk: one file per user in the user's state folder, kept by the
// instance that holds the single-instance lock. Paths here are native (not cp1252).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/journal_flusher.h"
#include "files/write_result.h"
#include "model/data_table.h"
#include "model/pending_input.h"

namespace zepo {

/// The user the program runs as (0 where there are no user ids).
uint32_t currentUserId();

/// The folder of the recovery journal: $XDG_STATE_HOME/zepo, else $HOME/.local/state/zepo.
/// Relative values do not count; empty when there is no absolute one.
std::string recoveryFolder(const char* xdgStateHome, const char* home);
/// The folder of the recovery journal for this user: recoveryFolder from the environment, on
/// Windows ZEPO in the local application data folder (UTF-8).
std::string defaultRecoveryFolder();

/// What lies at the journal's place when the program starts.
struct FoundJournal {
    enum class Kind { None, Ours, Foreign, Unreadable };
    Kind kind = Kind::None;
    std::string bytes;  ///< for Ours
};

class JournalFile {
public:
    JournalFile() = default;
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Writing calls fail with their reason. A write that fails closes the journal; the next
    // start() tries again (a full disk may have room by then). A folder that cannot be used
    // turns recovery off for the run.

    /// Keeps the journal in folder (created private if missing) for the user uid; a failure,
    /// and recovery off, when the folder cannot be written or is not the user's alone (owned
    /// by another user, or writable by others). An empty folder turns recovery off.
    WriteResult useFolder(std::string folder, uint32_t uid);
    bool enabled() const { return !m_folder.empty() && !m_off; }
    /// A failure happened that the user has not been told of; true once per run.
    bool takeFailure();
    /// The last failure; true (no failure) while it works.
    WriteResult failure() const { return m_failure; }
    /// The folder is there but others could change the journal in it.
    bool folderUnsafe() const { return m_unsafeFolder; }
    const std::string& folder() const { return m_folder; }
    uint32_t uid() const { return m_uid; }
    const std::string& path() const { return m_path; }
    bool isOpen() const { return m_fd >= 0; }
    /// Bytes in the journal so far.
    std::size_t size() const { return m_size; }
    /// The open journal was deleted or another file put at its place since it was opened.
    bool replaced() const;

    /// What a run before this one left; it stays where it is.
    FoundJournal find() const;
    /// A new journal that holds table whole and the input line if one is pending, replacing
    /// any old one in one step.
    WriteResult start(const DataTable& table, const PendingInput& input = {});
    /// Continues the journal found at start-up after its first wholeBytes; the rest is cut off.
    WriteResult resume(std::size_t wholeBytes);
    /// Writes records at the end of the journal in one write, before returning: once written,
    /// the bytes survive the program's death. The flush to the disk follows in the background
    /// within a second; one per reading would cost milliseconds.
    WriteResult append(std::string_view records);
    /// Takes what was written to the disk now, before returning.
    void flushNow();
    /// Closes the journal and deletes it.
    void remove();
    /// Deletes the journal if this run wrote it; one a run before left stays for the offer.
    void discard();
    /// Moves a journal that is not taken aside, so that it is neither lost nor read again;
    /// the new name, or empty when it could not be moved. Only the newest kAsideKept stay.
    std::string setAside();
    static constexpr int kAsideKept = 5;

private:
    /// Closes the journal (a later start() tries anew); returns why.
    WriteResult fail(WriteResult why);
    /// Turns recovery off for the run; returns why.
    WriteResult turnOff(WriteResult why);
    WriteResult disabledResult() const;
    /// Opens the file at name for writing (flags besides), only as a regular file of the
    /// user's that is no link, never waiting; -1 with errno set otherwise.
    int openOwn(const std::string& name, int flags) const;
    /// Keeps the device and inode of the journal just opened, for replaced().
    void noteIdentity();

    std::string m_folder;
    std::string m_path;
    uint32_t m_uid = 0;
    uint64_t m_device = 0;
    uint64_t m_inode = 0;
    int m_fd = -1;
    std::size_t m_size = 0;
    bool m_off = false;
    bool m_unsafeFolder = false;
    bool m_failurePending = false;
    bool m_failureTaken = false;
    WriteResult m_failure;
    bool m_owned = false;  ///< the file at path() is this run's (started or resumed here)
    JournalFlusher m_flusher;
};

}  // namespace zepo
