/*
 * Pins down the program's menu, accelerator keys and file type strings by comparing the resource
 * functions' results with tables written out here. The menu is flattened to one line of text per
 * entry, so order, nesting, ids and labels are compared in one go. Key combinations are sent
 * through translateAccelerator, including some that must find no command. The shortcut shown after
 * the tab in a menu label is only text; whether the key works is decided by the accelerator table,
 * so a changed shortcut touches both tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/menu_resource.h"

namespace zepo {
namespace {

// The menu written out as the program's users know it: "[" opens a popup, "]" closes it,
// "-" is a separator, "id text" an item. 107 and 505 (the exports), 207 and 208 (undo, redo)
// are new beside it.
const std::vector<std::string> kExpectedMenu = {
    "[&ZEPO",
    "999 &Über ...\tStrg+C",
    "]",
    "[&Datei",
    "106 &Neu\tAlt+N",
    "101 &Laden ...\tAlt+L",
    "-",
    "102 &Sichern",
    "103 &Sichern als ...\tAlt+S",
    "107 &Tabelle exportieren ...",
    "-",
    "104 &Löschen ...\tAlt+K",
    "-",
    "105 &ENDE\tAlt+Q",
    "]",
    "[&Spalte",
    "207 &Rückgängig\tStrg+Z",
    "208 &Wiederholen\tStrg+Umschalt+Z",
    "-",
    "201 &Ausschneiden\tAlt+D",
    "202 &Kopieren\tAlt+C",
    "203 &Einkleben\tAlt+V",
    "-",
    "204 &Erzeugen ...\tAlt+E",
    "-",
    "205 &Export ...\tAlt+O",
    "206 &Import ...\tAlt+I",
    "]",
    "[&Graph",
    "301 &Diagramm ...\tAlt+G",
    "-",
    "302 &X-Achse ...\tAlt+X",
    "303 &Y-Achse ...\tAlt+Y",
    "-",
    "304 &Sort X\tAlt+Z",
    "-",
    "[Schriften",
    "310 Titel",
    "316 Notiz",
    "-",
    "311 X-Achse",
    "312 X-Werte",
    "-",
    "313 Y-Achse",
    "314 Y-Werte",
    "-",
    "315 Funktion",
    "]",
    "[Farben",
    "320 Rahmen",
    "-",
    "321 X-Teilung",
    "322 Y-Teilung",
    "-",
    "323 Meßpunkte",
    "324 Verbindung",
    "325 Funktion",
    "]",
    "]",
    "[&Rechnen",
    "401 &X/Y-Achse ...\tStrg+A",
    "402 &X-Achse ...\tStrg+X",
    "403 &Y-Achse ...\tStrg+Y",
    "-",
    "404 Regressionen\tStrg+R",
    "407 &Funktion ...\tStrg+F",
    "-",
    "405 &Mittelwerte\tStrg+M",
    "-",
    "406 &Rechner ...\tStrg+K",
    "]",
    "[&Ausgabe",
    "501 &Bildschirm\tStrg+B",
    "-",
    "502 &Papier ...\tStrg+P",
    "504 Blatt&größe ...",
    "-",
    "505 B&ild sichern ...",
    "]",
    "[&Fenster",
    "24337 &Überlappend",
    "24336 &Nebeneinander",
    "24335 &Symbole ordnen",
    "]",
    "[&Messen",
    "701 &Parameter ...\tAlt+P",
    "706 S&chnittstelle wählen ...",
    "702 &Start ...\tF1",
    "-",
    "703 &Hameg 205-3",
    "704 &Y-t-Schreiber",
    "705 &XY-Schreiber",
    "]",
};

TEST(MenuResource, MdiMenuHasEveryPopupItemAndSeparatorInOrder) {
    std::vector<std::string> actual;
    // Nesting needs no depth counter: a popup inside another, such as "Schriften" in "Graph",
    // simply opens before the outer one's End, and two End entries in a row give the two "]" lines
    // after "325 Funktion".
    for (const MenuEntry& e : mdiMenu()) {
        switch (e.kind) {
            case MenuEntry::Kind::Popup:
                actual.push_back(std::string("[") + e.text);
                break;
            case MenuEntry::Kind::Item:
                // The id is part of the line, so two items with the same label, such as the two
                // called "Funktion", can't be swapped unnoticed.
                actual.push_back(std::to_string(e.id) + " " + e.text);
                break;
            case MenuEntry::Kind::Separator:
                actual.push_back("-");
                break;
            case MenuEntry::Kind::End:
                actual.push_back("]");
                break;
        }
    }
    // Comparing the whole vectors also catches a missing or surplus entry at the end, which a loop
    // over one of them could pass over.
    EXPECT_EQ(actual, kExpectedMenu);
}

TEST(MenuResource, AcceleratorTableTranslatesExactlyItsKeys) {
    struct Case {
        const char* name;
        int key;
        bool ctrl, alt, shift;
        int command;
    };
    // The result -1 stands for a key without a command. Ctrl+P gives it although the menu shows
    // Strg+P beside item 502, while Alt+F gives 306, an id that no menu item has. Shift matters
    // for Z with Ctrl, where it turns 207 into 208; with Ctrl+C and Alt+Z it changes nothing. Ctrl
    // and Alt together don't count as either one alone.
    const Case cases[] = {
        {"Ctrl+C about", 'C', true, false, false, 999},
        {"Alt+C copy", 'C', false, true, false, 202},
        {"Alt+N", 'N', false, true, false, 106},
        {"Alt+L", 'L', false, true, false, 101},
        {"Alt+S save as", 'S', false, true, false, 103},
        {"Alt+K", 'K', false, true, false, 104},
        {"Alt+Q", 'Q', false, true, false, 105},
        {"Alt+G", 'G', false, true, false, 301},
        {"Alt+X", 'X', false, true, false, 302},
        {"Alt+Y", 'Y', false, true, false, 303},
        {"Alt+D cut", 'D', false, true, false, 201},
        {"Alt+V", 'V', false, true, false, 203},
        {"Alt+E", 'E', false, true, false, 204},
        {"Alt+O", 'O', false, true, false, 205},
        {"Alt+I", 'I', false, true, false, 206},
        {"Alt+Z", 'Z', false, true, false, 304},
        {"Alt+F does 306", 'F', false, true, false, 306},
        {"Alt+P", 'P', false, true, false, 701},
        {"Ctrl+A", 'A', true, false, false, 401},
        {"Ctrl+X", 'X', true, false, false, 402},
        {"Ctrl+Y", 'Y', true, false, false, 403},
        {"Ctrl+R", 'R', true, false, false, 404},
        {"Ctrl+F", 'F', true, false, false, 407},
        {"Ctrl+M", 'M', true, false, false, 405},
        {"Ctrl+K", 'K', true, false, false, 406},
        {"Ctrl+B", 'B', true, false, false, 501},
        {"F1", VK_F1, false, false, false, 702},
        {"Ctrl+P has no entry", 'P', true, false, false, -1},
        {"Alt+R opens its menu", 'R', false, true, false, -1},
        {"Alt+A opens its menu", 'A', false, true, false, -1},
        {"plain letter", 'C', false, false, false, -1},
        {"Ctrl+Alt+C", 'C', true, true, false, -1},
        {"Ctrl+Z undoes", 'Z', true, false, false, 207},
        {"Ctrl+Shift+Z redoes", 'Z', true, false, true, 208},
        {"Ctrl+Shift+C still the About box", 'C', true, false, true, 999},
        {"Alt+Shift+Z still sorts", 'Z', false, true, true, 304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(translateAccelerator(c.key, c.ctrl, c.alt, c.shift), c.command);
    }
    // The cases above name 29 different keys with a command, leaving aside the two that only add
    // Shift to a known key. A new accelerator needs its own case and a higher count here.
    EXPECT_EQ(acceleratorTable10().size(), 29u);
}

TEST(MenuResource, StringTableHoldsTheFileTypeLists) {
    // Labels and patterns alternate, each ended by a "|", the last one too.
    EXPECT_STREQ(loadString(1),
                 "Text-Dateien (*.TXT)|*.txt|ASCII-Dateien (*.ASC)|*.asc|Dateien der PORBE "
                 "(*.TAB)|*.tab|");
    EXPECT_STREQ(loadString(2), "Meßwert-Dateien (*.DAT)|*.dat|");
    EXPECT_STREQ(loadString(3), "Zweispaltig (*.TXT)|*.txt|");
    EXPECT_STREQ(loadString(4), "");
}

}  // namespace
}  // namespace zepo
