#pragma once

// Menu "MDIMENU", accelerator table 10 and the string table, as data.

#include <span>

namespace zepo {

/// One line of the menu in reading order: a popup opens a level, End closes it.
struct MenuEntry {
    enum class Kind { Popup, Item, Separator, End };
    Kind kind;
    int id;            ///< command id of an Item, 0 otherwise
    const char* text;  ///< UTF-8, with the '&' mnemonic and "\t" key text
};

std::span<const MenuEntry> mdiMenu();

/// Virtual-key codes of the accelerators.
constexpr int VK_F1 = 0x70;

struct Accelerator {
    int key;  ///< virtual key: 'A'..'Z' or VK_F1
    bool ctrl;
    bool alt;
    int command;
};

std::span<const Accelerator> acceleratorTable10();

/// The command of a key with its modifiers, or -1 when the table has none.
int translateAccelerator(int key, bool ctrl, bool alt, bool shift);

/// String table entries 1 to 3 (file-type lists of the file dialogs); "" for others.
const char* loadString(int id);

}  // namespace zepo
