#pragma once

// Menu "MDIMENU", accelerator table 10 and the string table, as data.

#include <cstddef>
#include <span>

#include "resources/command_ids.h"

namespace zepo {

/// Virtual-key codes of the accelerators.
constexpr int VK_F1 = 0x70;

/// The key of a menu item, written once: the accelerator table and the "\t" text after the
/// item's label both come from it.
struct MenuKey {
    enum class Modifier { None, Ctrl, Alt, CtrlShift };
    int key = 0;  ///< virtual key: 'A'..'Z' or VK_F1; 0 for none
    Modifier modifier = Modifier::None;
    bool inTable = true;  ///< false: the menu shows the key, the accelerator table lacks it
};

constexpr MenuKey alt(char letter) {
    return {letter, MenuKey::Modifier::Alt};
}
constexpr MenuKey ctrl(char letter) {
    return {letter, MenuKey::Modifier::Ctrl};
}
constexpr MenuKey ctrlShift(char letter) {
    return {letter, MenuKey::Modifier::CtrlShift};
}
constexpr MenuKey f1() {
    return {VK_F1, MenuKey::Modifier::None};
}
/// A key the menu text names although no accelerator sends it.
constexpr MenuKey shownOnly(MenuKey key) {
    key.inTable = false;
    return key;
}

/// One line of the menu in reading order: a popup opens a level, End closes it.
struct MenuEntry {
    enum class Kind { Popup, Item, Separator, End };
    static constexpr std::size_t kTextSize = 48;

    constexpr MenuEntry(Kind kind, int id = 0, const char* label = "", MenuKey key = {})
        : kind(kind), id(id), key(key) {
        std::size_t n = 0;
        auto append = [&](const char* s) {
            while (*s) {
                if (n + 1 >= kTextSize) throw "menu text too long";  // stops the compile
                text[n++] = *s++;
            }
        };
        append(label);
        if (key.key != 0) {
            append("\t");
            if (key.key == VK_F1) {
                append("F1");
            } else {
                append(key.modifier == MenuKey::Modifier::Alt         ? "Alt+"
                       : key.modifier == MenuKey::Modifier::CtrlShift ? "Strg+Umschalt+"
                                                                      : "Strg+");
                const char letter[] = {static_cast<char>(key.key), '\0'};
                append(letter);
            }
        }
        text[n] = '\0';
    }

    Kind kind;
    int id;                  ///< command id of an Item, 0 otherwise
    MenuKey key;             ///< the item's accelerator, if any
    char text[kTextSize]{};  ///< UTF-8, with the '&' mnemonic and "\t" key text
};

std::span<const MenuEntry> mdiMenu();

struct Accelerator {
    int key;  ///< virtual key: 'A'..'Z' or VK_F1
    bool ctrl;
    bool alt;
    int command;
    bool shift = false;  ///< only with shift held; entries without it match either way
};

std::span<const Accelerator> acceleratorTable10();

/// The command of a key with its modifiers, or -1 when the table has none.
int translateAccelerator(int key, bool ctrl, bool alt, bool shift);

/// String table entries 1 to 3 (file-type lists of the file dialogs); "" for others.
const char* loadString(int id);

}  // namespace zepo
