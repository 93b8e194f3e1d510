/*
 * Holds the program menu as one flat table and derives the accelerator table from it at compile
 * time, so a key is written once, beside its item. The counting pass fixes the array's size and
 * the building pass fills it; both rely on the same filter. Key lookup then runs over the finished
 * table, while the menu itself is handed out as a view. The file-type strings are separate and
 * share nothing with the menu. Nothing here changes at run time, so no call has to come before
 * another.
 */
#include "resources/menu_resource.h"

#include <array>
#include <iterator>

namespace zepo {
namespace {

using K = MenuEntry::Kind;

// Popup and End must balance like brackets: "Schriften" and "Farben" open and close inside
// "&Graph", so that block ends with two End rows in succession. The MenuEntry constructor adds the
// key text, so alt('N') on "&Neu" yields "&Neu\tAlt+N"; typing the key into the label would show
// it twice. Label and key text together must fit 47 bytes, and an umlaut takes two in UTF-8.
constexpr MenuEntry kMenu[] = {
    {K::Popup, 0, "&ZEPO"},
    {K::Item, CmdAbout, "&Über ...", ctrl('C')},
    {K::End},

    {K::Popup, 0, "&Datei"},
    {K::Item, CmdNew, "&Neu", alt('N')},
    {K::Item, CmdLoad, "&Laden ...", alt('L')},
    {K::Separator},
    {K::Item, CmdSave, "&Sichern"},
    {K::Item, CmdSaveAs, "&Sichern als ...", alt('S')},
    {K::Item, CmdExportTable, "&Tabelle exportieren ..."},
    {K::Separator},
    {K::Item, CmdDelete, "&Löschen ...", alt('K')},
    {K::Separator},
    {K::Item, CmdExit, "&ENDE", alt('Q')},
    {K::End},

    {K::Popup, 0, "&Spalte"},
    {K::Item, CmdUndo, "&Rückgängig", ctrl('Z')},
    {K::Item, CmdRedo, "&Wiederholen", ctrlShift('Z')},
    {K::Separator},
    {K::Item, CmdCut, "&Ausschneiden", alt('D')},
    {K::Item, CmdCopy, "&Kopieren", alt('C')},
    {K::Item, CmdPaste, "&Einkleben", alt('V')},
    {K::Separator},
    {K::Item, CmdGenerate, "&Erzeugen ...", alt('E')},
    {K::Separator},
    {K::Item, CmdExport, "&Export ...", alt('O')},
    {K::Item, CmdImport, "&Import ...", alt('I')},
    {K::End},

    {K::Popup, 0, "&Graph"},
    {K::Item, CmdDiagram, "&Diagramm ...", alt('G')},
    {K::Separator},
    {K::Item, CmdXAxis, "&X-Achse ...", alt('X')},
    {K::Item, CmdYAxis, "&Y-Achse ...", alt('Y')},
    {K::Separator},
    {K::Item, CmdSortX, "&Sort X", alt('Z')},
    {K::Separator},
    {K::Popup, 0, "Schriften"},
    {K::Item, CmdFontTitle, "Titel"},
    {K::Item, CmdFontNote, "Notiz"},
    {K::Separator},
    {K::Item, CmdFontXCaption, "X-Achse"},
    {K::Item, CmdFontXValues, "X-Werte"},
    {K::Separator},
    {K::Item, CmdFontYCaption, "Y-Achse"},
    {K::Item, CmdFontYValues, "Y-Werte"},
    {K::Separator},
    {K::Item, CmdFontFunction, "Funktion"},
    {K::End},
    {K::Popup, 0, "Farben"},
    {K::Item, CmdColourFrame, "Rahmen"},
    {K::Separator},
    {K::Item, CmdColourXDivisions, "X-Teilung"},
    {K::Item, CmdColourYDivisions, "Y-Teilung"},
    {K::Separator},
    {K::Item, CmdColourPoints, "Meßpunkte"},
    {K::Item, CmdColourConnection, "Verbindung"},
    {K::Item, CmdColourFunction, "Funktion"},
    {K::End},
    {K::End},

    {K::Popup, 0, "&Rechnen"},
    {K::Item, CmdLinkAxes, "&X/Y-Achse ...", ctrl('A')},
    {K::Item, CmdTransformX, "&X-Achse ...", ctrl('X')},
    {K::Item, CmdTransformY, "&Y-Achse ...", ctrl('Y')},
    {K::Separator},
    {K::Item, CmdRegressions, "Regressionen", ctrl('R')},
    {K::Item, CmdFunction, "&Funktion ...", ctrl('F')},
    {K::Separator},
    {K::Item, CmdMeans, "&Mittelwerte", ctrl('M')},
    {K::Separator},
    {K::Item, CmdCalculator, "&Rechner ...", ctrl('K')},
    {K::End},

    {K::Popup, 0, "&Ausgabe"},
    {K::Item, CmdScreen, "&Bildschirm", ctrl('B')},
    {K::Separator},
    {K::Item, CmdPrint, "&Papier ...", shownOnly(ctrl('P'))},
    {K::Item, CmdPageSetup, "Blatt&größe ..."},
    {K::Separator},
    {K::Item, CmdSavePicture, "B&ild sichern ..."},
    {K::End},

    {K::Popup, 0, "&Fenster"},
    {K::Item, CmdCascade, "&Überlappend"},
    {K::Item, CmdSideBySide, "&Nebeneinander"},
    {K::Item, CmdArrangeIcons, "&Symbole ordnen"},
    {K::End},

    {K::Popup, 0, "&Messen"},
    {K::Item, CmdParameters, "&Parameter ...", alt('P')},
    {K::Item, CmdPortChooser, "S&chnittstelle wählen ..."},
    {K::Item, CmdStart, "&Start ...", f1()},
    {K::Separator},
    {K::Item, CmdHameg, "&Hameg 205-3"},
    {K::Item, CmdYtRecorder, "&Y-t-Schreiber"},
    {K::Item, CmdXyRecorder, "&XY-Schreiber"},
    {K::End},
};

// Keys that send a command without a menu item of their own.
constexpr Accelerator kKeysWithoutItem[] = {{'F', false, true, CmdAltFNoAction}};

// Shared by the counting and the filling pass, which must agree on what they accept. Items without
// a key have key 0 and drop out, as does "&Papier ...", whose Ctrl+P is wrapped in shownOnly and
// appears in the menu text alone.
constexpr bool inAcceleratorTable(const MenuEntry& e) {
    return e.kind == MenuEntry::Kind::Item && e.key.key != 0 && e.key.inTable;
}

constexpr std::size_t acceleratorCount() {
    // Starts with the extra keys, which the loop over the menu cannot see.
    std::size_t n = std::size(kKeysWithoutItem);
    for (const MenuEntry& e : kMenu)
        n += inAcceleratorTable(e) ? 1 : 0;
    return n;
}

// The order of the result is menu order followed by the keys without an item. translateAccelerator
// takes the first match among entries without shift, so if two such entries shared a key and
// modifiers, the earlier menu line would win.
constexpr std::array<Accelerator, acceleratorCount()> buildAccelerators() {
    std::array<Accelerator, acceleratorCount()> table{};
    std::size_t n = 0;
    for (const MenuEntry& e : kMenu) {
        if (!inAcceleratorTable(e)) continue;
        const MenuKey::Modifier m = e.key.modifier;
        // CtrlShift sets both the ctrl and the shift flag: ctrlShift('Z') becomes {'Z', true,
        // false, CmdRedo, true}. F1 has no modifier, so its flags are all false.
        table[n++] = {e.key.key, m == MenuKey::Modifier::Ctrl || m == MenuKey::Modifier::CtrlShift,
                      m == MenuKey::Modifier::Alt, e.id, m == MenuKey::Modifier::CtrlShift};
    }
    for (const Accelerator& a : kKeysWithoutItem)
        table[n++] = a;
    return table;
}

// Being constexpr, the table is built by the compiler and has static storage, so the span returned
// by acceleratorTable10 stays valid for the whole run.
constexpr auto kAccelerators = buildAccelerators();

}  // namespace

std::span<const MenuEntry> mdiMenu() {
    return kMenu;
}

std::span<const Accelerator> acceleratorTable10() {
    return kAccelerators;
}

int translateAccelerator(int key, bool ctrl, bool alt, bool shift) {
    // Entries without the shift flag match whether or not shift is held, as on the original
    // platform; an entry that names shift matches only with it and goes before them. Only the
    // listed control and alt states match.
    int withoutShift = -1;
    // The scan cannot stop at the first match, because a shift entry may follow. With Ctrl+Shift+Z
    // it meets CmdUndo first and only remembers it, then reaches CmdRedo and returns that. With
    // Ctrl+Z the CmdRedo entry is passed over and CmdUndo is returned after the loop. Since a
    // negative value marks "nothing found yet", command ids in the table must not be negative.
    for (const Accelerator& a : kAccelerators) {
        if (a.key != key || a.ctrl != ctrl || a.alt != alt) continue;
        if (a.shift) {
            if (shift) return a.command;
        } else if (withoutShift < 0) {
            withoutShift = a.command;
        }
    }
    return withoutShift;
}

// Each string is a run of label and pattern pairs with '|' after every part, the last one
// included; entry 2 is one pair, entry 1 three. The results are literals, so callers never get
// null and must not free them.
const char* loadString(int id) {
    switch (id) {
        case 1:
            return "Text-Dateien (*.TXT)|*.txt|ASCII-Dateien (*.ASC)|*.asc|Dateien der PORBE "
                   "(*.TAB)|*.tab|";
        case 2:
            return "Meßwert-Dateien (*.DAT)|*.dat|";
        case 3:
            return "Zweispaltig (*.TXT)|*.txt|";
        default:
            return "";
    }
}

}  // namespace zepo
