#pragma once

#include <filesystem>
#include <optional>

#include "platform/desktop.h"
#include "platform/fixed_text.h"

namespace zepo {

/// The current data file's path and title, and the three file dialogs' descriptions.
struct FileState {
    /// Full path of the last file loaded or saved under a new name, as the file system spells
    /// it; the target of "Sichern". Empty until then. Kept whole: a path cut to a buffer
    /// would name another file.
    std::filesystem::path currentPath;
    /// The file's name without its directory (cp1252): the plotter caption, and the dialogs'
    /// initial name until a file has been loaded or saved.
    FixedText<256> currentTitle{"PARABEL.TXT"};
    // Set up on first use and kept for the run, so a file-type choice stays selected.
    std::optional<FileDialogRequest> loadDialog;
    std::optional<FileDialogRequest> saveDialog;
    std::optional<FileDialogRequest> deleteDialog;
    // The measured-value import and export, likewise; the import's initial name is the file
    // chosen last, and its folder the one that file was in.
    std::optional<FileDialogRequest> importDialog;
    std::optional<FileDialogRequest> exportDialog;
    /// "Tabelle exportieren ...": its file type chooses the CSV form.
    std::optional<FileDialogRequest> tableExportDialog;
};

}  // namespace zepo
