#pragma once

#include <optional>
#include <string>

#include "platform/desktop.h"
#include "platform/fixed_text.h"

namespace zepo {

/// The current data file's path and title, and the three file dialogs' descriptions.
struct FileState {
    /// Full path (cp1252) of the last file loaded or saved under a new name; the target of
    /// "Sichern". Empty until then. Kept whole: a path cut to a buffer would name another file.
    std::string currentPath;
    /// The file's name without its directory: the dialogs' initial name and the plotter caption.
    FixedText<256> currentTitle{"PARABEL.TXT"};
    // Set up on first use and kept for the run, so a file-type choice stays selected.
    std::optional<FileDialogRequest> loadDialog;
    std::optional<FileDialogRequest> saveDialog;
    std::optional<FileDialogRequest> deleteDialog;
    // The measured-value import and export, likewise; the import's initial name is the file
    // chosen last, and its folder the one that file was in.
    std::optional<FileDialogRequest> importDialog;
    std::optional<FileDialogRequest> exportDialog;
};

}  // namespace zepo
