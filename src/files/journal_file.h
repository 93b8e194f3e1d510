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

    // Writing calls fail with their reason; a journal that is off fails with the reason that
    // turned it off.

    /// Keeps the journal in folder (created private if missing) for the user uid; a failure,
    /// and recovery off, when the folder cannot be written. An empty folder turns recovery off.
    WriteResult useFolder(std::string folder, uint32_t uid);
    bool enabled() const { return !m_folder.empty() && !m_failed; }
    /// A write failed since the last call (recovery is off from then on); true once.
    bool takeFailure();
    /// Why the journal was turned off; true (no failure) while it works.
    WriteResult failure() const { return m_failure; }
    const std::string& folder() const { return m_folder; }
    uint32_t uid() const { return m_uid; }
    std::string path() const { return m_folder + "/recovery.journal"; }
    bool isOpen() const { return m_fd >= 0; }
    /// Bytes in the journal so far.
    std::size_t size() const { return m_size; }

    /// What a run before this one left; it stays where it is.
    FoundJournal find() const;
    /// A new journal that holds table whole, replacing any old one in one step.
    WriteResult start(const DataTable& table);
    /// Continues the journal found at start-up after its first wholeBytes; the rest is cut off.
    WriteResult resume(std::size_t wholeBytes);
    /// Writes records at the end of the journal in one write, before returning: once written,
    /// the bytes survive the program's death. The flush to the disk follows in the background
    /// within a second; one per reading would cost milliseconds.
    WriteResult append(std::string_view records);
    /// Closes the journal and deletes it.
    void remove();
    /// Deletes the journal if this run wrote it; one a run before left stays for the offer.
    void discard();
    /// Moves a journal that is not taken aside, so that it is neither lost nor read again;
    /// the new name, or empty when it could not be moved.
    std::string setAside();

private:
    /// Closes the journal and turns recovery off; returns why.
    WriteResult fail(WriteResult why);
    WriteResult disabledResult() const;

    std::string m_folder;
    uint32_t m_uid = 0;
    int m_fd = -1;
    std::size_t m_size = 0;
    bool m_failed = false;
    bool m_failureTaken = false;
    WriteResult m_failure;
    bool m_owned = false;  ///< the file at path() is this run's (started or resumed here)
    JournalFlusher m_flusher;
};

}  // namespace zepo
