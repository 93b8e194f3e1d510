#pragma once

// Every command id with its handler, in one flat table: searching for a command's name finds
// the line that says what it runs.

#include <span>

#include "resources/command_ids.h"

namespace zepo {

struct AppState;

/// Positions of the menu-bar titles, which a command's group highlights while it runs.
enum MenuTitle : int {
    TitleNone = -1,  ///< not highlighted
    TitleZepo = 0,
    TitleDatei,
    TitleSpalte,
    TitleGraph,
    TitleRechnen,
    TitleAusgabe,
    TitleFenster,
    TitleMessen,
};

enum class NeedsData : bool { No, Yes };

struct CommandEntry {
    int id;
    void (*handler)(AppState&);
    MenuTitle title;
    /// Yes: reads or changes the table, the point lists or the document windows, so it runs
    /// only once the table exists.
    NeedsData needsData = NeedsData::Yes;
};

std::span<const CommandEntry> commandTable();

/// The entry of id, or null for an id no command has.
const CommandEntry* findCommand(int id);

}  // namespace zepo
