/*
 * Holds the main menu, its keyboard shortcuts and the file-type lists as constant data, with small
 * functions that give access to them. Menu and shortcuts are separate tables joined only by
 * command numbers: a menu click and a key press lead to the same command because both rows carry
 * the same id. Nothing here keeps state, so the functions can be called in any order.
 */
#include "resources/menu_resource.h"

namespace zepo {
namespace {

using K = MenuEntry::Kind;

// The nesting lies only in the order of the rows, so each Popup needs its own End. Under "&Graph"
// the popups "Schriften" and "Farben" each close with an End, and the further End right after that
// of "Farben" closes "&Graph" itself; dropping one would pull the following menus a level down.
// The key text after the tab is mere caption: a changed shortcut must be changed in kAccelerators
// as well.
constexpr MenuEntry kMenu[] = {
    {K::Popup, 0, "&ZEPO"},
    {K::Item, 999, "&Über ...\tStrg+C"},
    {K::End, 0, ""},

    {K::Popup, 0, "&Datei"},
    {K::Item, 106, "&Neu\tAlt+N"},
    {K::Item, 101, "&Laden ...\tAlt+L"},
    {K::Separator, 0, ""},
    {K::Item, 102, "&Sichern"},
    {K::Item, 103, "&Sichern als ...\tAlt+S"},
    {K::Item, 107, "&Tabelle exportieren ..."},
    {K::Separator, 0, ""},
    {K::Item, 104, "&Löschen ...\tAlt+K"},
    {K::Separator, 0, ""},
    {K::Item, 105, "&ENDE\tAlt+Q"},
    {K::End, 0, ""},

    {K::Popup, 0, "&Spalte"},
    {K::Item, 201, "&Ausschneiden\tAlt+D"},
    {K::Item, 202, "&Kopieren\tAlt+C"},
    {K::Item, 203, "&Einkleben\tAlt+V"},
    {K::Separator, 0, ""},
    {K::Item, 204, "&Erzeugen ...\tAlt+E"},
    {K::Separator, 0, ""},
    {K::Item, 205, "&Export ...\tAlt+O"},
    {K::Item, 206, "&Import ...\tAlt+I"},
    {K::End, 0, ""},

    {K::Popup, 0, "&Graph"},
    {K::Item, 301, "&Diagramm ...\tAlt+G"},
    {K::Separator, 0, ""},
    {K::Item, 302, "&X-Achse ...\tAlt+X"},
    {K::Item, 303, "&Y-Achse ...\tAlt+Y"},
    {K::Separator, 0, ""},
    {K::Item, 304, "&Sort X\tAlt+Z"},
    {K::Separator, 0, ""},
    {K::Popup, 0, "Schriften"},
    {K::Item, 310, "Titel"},
    {K::Item, 316, "Notiz"},
    {K::Separator, 0, ""},
    {K::Item, 311, "X-Achse"},
    {K::Item, 312, "X-Werte"},
    {K::Separator, 0, ""},
    {K::Item, 313, "Y-Achse"},
    {K::Item, 314, "Y-Werte"},
    {K::Separator, 0, ""},
    {K::Item, 315, "Funktion"},
    {K::End, 0, ""},
    {K::Popup, 0, "Farben"},
    {K::Item, 320, "Rahmen"},
    {K::Separator, 0, ""},
    {K::Item, 321, "X-Teilung"},
    {K::Item, 322, "Y-Teilung"},
    {K::Separator, 0, ""},
    {K::Item, 323, "Meßpunkte"},
    {K::Item, 324, "Verbindung"},
    {K::Item, 325, "Funktion"},
    {K::End, 0, ""},
    {K::End, 0, ""},

    {K::Popup, 0, "&Rechnen"},
    {K::Item, 401, "&X/Y-Achse ...\tStrg+A"},
    {K::Item, 402, "&X-Achse ...\tStrg+X"},
    {K::Item, 403, "&Y-Achse ...\tStrg+Y"},
    {K::Separator, 0, ""},
    {K::Item, 404, "Regressionen\tStrg+R"},
    {K::Item, 407, "&Funktion ...\tStrg+F"},
    {K::Separator, 0, ""},
    {K::Item, 405, "&Mittelwerte\tStrg+M"},
    {K::Separator, 0, ""},
    {K::Item, 406, "&Rechner ...\tStrg+K"},
    {K::End, 0, ""},

    {K::Popup, 0, "&Ausgabe"},
    {K::Item, 501, "&Bildschirm\tStrg+B"},
    {K::Separator, 0, ""},
    {K::Item, 502, "&Papier ...\tStrg+P"},
    {K::Item, 504, "Blatt&größe ..."},
    {K::Separator, 0, ""},
    {K::Item, 505, "B&ild sichern ..."},
    {K::End, 0, ""},

    {K::Popup, 0, "&Fenster"},
    {K::Item, 24337, "&Überlappend"},
    {K::Item, 24336, "&Nebeneinander"},
    {K::Item, 24335, "&Symbole ordnen"},
    {K::End, 0, ""},

    {K::Popup, 0, "&Messen"},
    {K::Item, 701, "&Parameter ...\tAlt+P"},
    {K::Item, 702, "&Start ...\tF1"},
    {K::Separator, 0, ""},
    {K::Item, 703, "&Hameg 205-3"},
    {K::Item, 704, "&Y-t-Schreiber"},
    {K::Item, 705, "&XY-Schreiber"},
    {K::End, 0, ""},
};

// The columns are key, Ctrl, Alt, command. A letter may occur twice with different modifiers, as X
// does: Alt gives 302, Ctrl gives 402. No combination occurs twice, so the order of the rows does
// not matter.
constexpr Accelerator kAccelerators[] = {
    {'C', true, false, 999}, {'N', false, true, 106}, {'L', false, true, 101},
    {'S', false, true, 103}, {'K', false, true, 104}, {'Q', false, true, 105},
    {'G', false, true, 301}, {'X', false, true, 302}, {'Y', false, true, 303},
    {'D', false, true, 201}, {'C', false, true, 202}, {'V', false, true, 203},
    {'E', false, true, 204}, {'O', false, true, 205}, {'I', false, true, 206},
    {'Z', false, true, 304}, {'F', false, true, 306}, {'P', false, true, 701},
    {'A', true, false, 401}, {'X', true, false, 402}, {'Y', true, false, 403},
    {'R', true, false, 404}, {'F', true, false, 407}, {'M', true, false, 405},
    {'K', true, false, 406}, {'B', true, false, 501}, {VK_F1, false, false, 702},
};

}  // namespace

std::span<const MenuEntry> mdiMenu() {
    return kMenu;
}

std::span<const Accelerator> acceleratorTable10() {
    return kAccelerators;
}

// Both modifier states must agree exactly, so Ctrl+Alt+X gives -1 although Ctrl+X and Alt+X each
// have a command. This also keeps AltGr, which Windows reports as Ctrl+Alt, from triggering
// shortcuts.
int translateAccelerator(int key, bool ctrl, bool alt, bool shift) {
    // Entries without the shift flag match whether or not shift is held, as on the original
    // platform (the table names no shift); only the listed control and alt states match.
    (void)shift;
    // The key must be a virtual-key code, not a typed character: a lower-case 'p' is 0x70, the
    // same number as VK_F1, and would match command 702 when no modifier is held.
    for (const Accelerator& a : kAccelerators)
        if (a.key == key && a.ctrl == ctrl && a.alt == alt) return a.command;
    return -1;
}

// Each list is a run of "description|pattern|" pairs, so entry 1 offers three file types. The
// results are string literals that the caller must neither change nor free.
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
