// Names for a screen reader found in dialog templates: a field is called by the text in front
// of it or above it, a button by its own text, told apart from a twin by the text on its line,
// and each control knows the group it stands in.

#include <gtest/gtest.h>

#include <string>

#include "platform/control_labels.h"
#include "resources/column_name_dialog.h"
#include "resources/diagram_options_dialog.h"
#include "resources/dialog_templates.h"
#include "resources/parameter_dialog.h"
#include "resources/port_chooser_dialog.h"

namespace zepo {
namespace {

using K = ControlKind;

// Wraps the given controls in a throwaway template, runs controlLabels over the whole of it and
// returns the one entry asked for. The index counts every entry of the array, texts and group
// boxes included, not control ids. The caption matters to a test only where a field falls back to
// it, so "Dialog" as an expected name means that nothing nearer was found.
ControlLabel labelOf(std::span<const ControlTemplate> controls, int index,
                     const char* caption = "Dialog") {
    const DialogTemplate t{1, caption, 0, 0, 200, 200, "helv", 8, controls};
    // at() throws on an index past the end, so a wrong index in a case fails the test instead of
    // reading stray memory.
    return controlLabels(t).at(index);
}

// A single & is dropped and the letter after it kept, a doubled one becomes one &, and one at the
// very end stays because it marks no letter. Null and all blanks both give an empty string.
TEST(ControlLabels, ReadableTextDropsMarksAndOuterSpaces) {
    struct Case {
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {"&Keine", "Keine"}, {"Krei&s", "Kreis"}, {" Meßpunkte", "Meßpunkte"},
        {"A && B", "A & B"}, {"  ", ""},          {nullptr, ""},
        {"Ende&", "Ende&"},  {"  500", "500"},    {"COM&1", "COM1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readableText(c.text), c.expected) << (c.text ? c.text : "null");
}

// Each case holds one possible label and one field, placed by x, y, width and height. "Anfang:"
// ends at 12 + 44 = 56, just before the field at 58. "Notiz:" ends at 87, three units inside the
// field at 84, and still counts. The list box text ends at 4 + 8 = 12, above the box at 14. "Weit"
// ends at 10, 90 units short of its field, and is refused.
TEST(ControlLabels, AFieldIsNamedByTheTextThatLabelsIt) {
    // index 1 is the field asked about in every case.
    struct Case {
        const char* what;
        ControlTemplate label;
        ControlTemplate field;
        std::string name;
        // True only where a text control gave the name. The radio button in front names its field
        // too, yet is not reported as its label.
        bool buddy;
    };
    const Case cases[] = {
        {"text in front on its line",
         {K::Text, -1, "Anfang:", 12, 14, 44, 8},
         {K::Edit, 1, "", 58, 12, 56, 12},
         "Anfang:",
         true},
        {"text that runs a little into it",
         {K::Text, -1, "Notiz:", 63, 66, 24, 8},
         {K::Edit, 1, "", 84, 64, 139, 12},
         "Notiz:",
         true},
        {"text just above it",
         {K::Text, -1, "Vorhandene Schnittstellen:", 6, 4, 200, 8},
         {K::ListBox, 1, "", 6, 14, 308, 70},
         "Vorhandene Schnittstellen:",
         true},
        {"radio button in front",
         {K::RadioButton, 2, "&Absolut", 83, 30, 39, 10},
         {K::Edit, 1, "0", 123, 29, 31, 11},
         "Absolut",
         false},
        {"text far away on the line",
         {K::Text, -1, "Weit", 0, 14, 10, 8},
         {K::Edit, 1, "", 100, 12, 56, 12},
         "Dialog",
         false},
        {"text on the next line down",
         {K::Text, -1, "Sekunden", 12, 27, 70, 8},
         {K::Edit, 1, "", 12, 11, 70, 12},
         "Dialog",
         false},
        {"text after it on the line",
         {K::Text, -1, "%", 145, 43, 8, 9},
         {K::Edit, 1, "5", 123, 41, 19, 11},
         "Dialog",
         false},
        {"empty text in front",
         {K::Text, -1, "", 12, 14, 44, 8},
         {K::Edit, 1, "", 58, 12, 56, 12},
         "Dialog",
         false},
    };
    for (const Case& c : cases) {
        // The label comes first, as index 0, which is the labelIndex expected below when buddy is
        // true; -1 stands for no label.
        const ControlTemplate controls[] = {c.label, c.field};
        const ControlLabel l = labelOf(controls, 1);
        EXPECT_EQ(l.name, c.name) << c.what;
        EXPECT_EQ(l.labelIndex, c.buddy ? 0 : -1) << c.what;
    }
}

// The radio button ends at 228 + 40 = 268 and shares a line with the combo box at 278, near enough
// to name it were it not inside the SCAN box. With that ruled out, the combo box takes the caption
// of its own group box.
TEST(ControlLabels, ALabelInAnotherGroupBoxDoesNotNameAField) {
    const ControlTemplate controls[] = {
        {K::GroupBox, -1, " SCAN", 222, 2, 50, 52},
        {K::RadioButton, 1, "CH. &1", 228, 14, 40, 10},
        {K::GroupBox, -1, " V/TIME/DIV", 274, 2, 54, 52},
        {K::ComboBox, 2, "", 278, 13, 46, 12},
        {K::ComboBox, 3, "", 278, 26, 46, 12, 0, 0, "V/DIV CH. 2"},
    };
    EXPECT_EQ(labelOf(controls, 3).name, "V/TIME/DIV");
    EXPECT_EQ(labelOf(controls, 3).group, "");  // said once, as its name
    // The text given as the last member of this combo box becomes its name. The caption is then
    // not used up as the name, so it is reported as the group.
    EXPECT_EQ(labelOf(controls, 4).name, "V/DIV CH. 2");
    EXPECT_EQ(labelOf(controls, 4).group, "V/TIME/DIV");
}

// A button's name is filled in only when another button carries the same text. The text that tells
// twins apart may stand after the button, as in modes, or before it, as in rows.
TEST(ControlLabels, TwinButtonsAreToldApartByTheTextOnTheirLine) {
    const ControlTemplate modes[] = {
        {K::GroupBox, -1, " Interface", 6, 4, 112, 90},
        {K::RadioButton, 1, "RS-BOX *", 12, 16, 50, 10, kGroup},
        {K::RadioButton, 2, "RS-BOX *", 12, 28, 50, 10},
        {K::RadioButton, 3, "COMPACT", 12, 40, 50, 10},
        {K::Text, -1, "E1=f(t)", 66, 17, 48, 8},
        {K::Text, -1, "E2=f(E1)", 66, 29, 48, 8},
        {K::Text, -1, "E1=f(t)", 66, 41, 48, 8},
    };
    EXPECT_EQ(labelOf(modes, 1).name, "RS-BOX * E1=f(t)");
    EXPECT_EQ(labelOf(modes, 2).name, "RS-BOX * E2=f(E1)");
    // "E1=f(t)" is on this button's line as well, but no other button reads "COMPACT", so nothing
    // is added.
    EXPECT_EQ(labelOf(modes, 3).name, "");  // its own text is enough
    EXPECT_EQ(labelOf(modes, 1).group, "Interface");

    const ControlTemplate rows[] = {
        {K::Text, -1, "COM1:", 12, 100, 24, 8},           {K::Text, 7, "", 38, 100, 150, 8},
        {K::PushButton, 1, "Standard", 268, 98, 40, 12},  {K::Text, -1, "COM2:", 12, 114, 24, 8},
        {K::PushButton, 2, "Standard", 268, 112, 40, 12},
    };
    // The empty text between "COM1:" and the button is passed over, and the colon is dropped when
    // the text is joined on.
    EXPECT_EQ(labelOf(rows, 2).name, "Standard COM1");
    EXPECT_EQ(labelOf(rows, 4).name, "Standard COM2");
}

// One template holds every way to find a group, so the entries lie clear of each other and their
// order counts: kGroup starts a new run and ends the one before it. Inserting an entry shifts the
// indices used in the cases.
TEST(ControlLabels, EachControlKnowsItsGroup) {
    const ControlTemplate controls[] = {
        {K::Shade, -1, "", 6, 8, 222, 72},
        {K::Text, -1, " Titel:", 9, 15, 22, 9},
        {K::Edit, 1, "", 46, 13, 176, 12, kGroup},
        {K::Text, -1, " Meßpunkte", 7, 85, 70, 8},
        {K::Shade, -1, "", 6, 93, 71, 17},
        {K::RadioButton, 2, "&Keine", 9, 96, 65, 10, kGroup},
        {K::RadioButton, 3, "&Punkt", 9, 118, 65, 10},
        {K::Text, -1, "Radius/mm", 10, 169, 38, 8},
        {K::Edit, 4, "", 51, 168, 22, 11},
        {K::Text, -1, "Beispiel: 1", 12, 130, 60, 8},
        {K::DefPushButton, 5, "OK", 12, 150, 50, 18, kGroup},
        {K::GroupBox, -1, " Lauf:", 100, 2, 76, 34},
        {K::CheckBox, 6, "&Stop", 106, 12, 64, 10, kGroup},
        {K::GroupBox, -1, "", 100, 36, 76, 30},
        {K::CheckBox, 7, "&Dauerlauf", 106, 42, 64, 10, kGroup},
    };
    struct Case {
        int index;
        std::string group;
    };
    // The panel at index 4 spans 93 to 110, so the button at 96 is inside it and the heading at 85
    // ends right on its top edge. The button at 118 is below the panel and gets the heading only
    // through its run, having no kGroup of its own. The edit at 51 to 73 lies within the panel's
    // width, 6 to 77.
    const Case cases[] = {
        {2, ""},           // a panel without a heading
        {5, "Meßpunkte"},  // the panel's heading
        {6, "Meßpunkte"},  // the heading of its run of radio buttons
        {8, "Meßpunkte"},  // in the run's column, after it
        {10, ""},          // a button after an example text is in no group
        {12, "Lauf"},      // its group box, without the colon
        {14, ""},          // a group box without a caption
    };
    for (const Case& c : cases)
        EXPECT_EQ(labelOf(controls, c.index).group, c.group) << c.index;
}

// Group boxes and texts get neither name nor group. The owner-drawn button has "5 V" six units in
// front of it, which would name an edit field, but it takes the caption of its box instead. The
// custom control at 120 is outside that box, which ends at 100, and falls back to the dialog's
// caption.
TEST(ControlLabels, TextsAreNoControlsAndDrawnAreasAreCalledByTheirPlace) {
    const ControlTemplate controls[] = {
        {K::GroupBox, -1, " Gruppe", 0, 0, 100, 100},
        {K::Text, -1, "5 V", 4, 10, 30, 8},
        {K::OwnerDrawButton, 1, "", 40, 10, 50, 50},  // not called "5 V"
        {K::Custom, 2, "", 120, 10, 50, 50},
    };
    struct Case {
        int index;
        std::string name;
        std::string group;
    };
    const Case cases[] = {{0, "", ""}, {1, "", ""}, {2, "Gruppe", ""}, {3, "Schreiber", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(labelOf(controls, c.index, "Schreiber").name, c.name) << c.index;
        EXPECT_EQ(labelOf(controls, c.index, "Schreiber").group, c.group) << c.index;
    }
}

// The caption is cleaned like any other text before it serves as a name, so its & disappears.
TEST(ControlLabels, AFieldWithoutLabelOrGroupIsCalledAsItsDialog) {
    const ControlTemplate controls[] = {{K::Edit, 1, "", 1, 1, 67, 12}};
    EXPECT_EQ(labelOf(controls, 0, "Spalten&name").name, "Spaltenname");
}

// Runs the same rules over the templates the program uses, so moving or rewording a control there
// can change a name expected here. An empty name means that the control's own text is enough.
TEST(ControlLabels, TheProgramsDialogsCallTheirControlsAsTheyStand) {
    struct Case {
        int dialog;
        int control;
        std::string name;
        std::string group;
    };
    const Case cases[] = {
        {kParameterDialog, kIdInterfaceFirst, "RS-BOX * E1=f(t)", "Interface"},
        {kParameterDialog, kIdInterfaceFirst + 3, "COMPACT E2=f(E1)", "Interface"},
        {kParameterDialog, kIdInterfaceLast, "PORBE * E1-E4=f(t)", "Interface"},
        {kParameterDialog, kIdComFirst + 1, "", "Seriell *"},
        {kParameterDialog, kIdPortAddress, "Portadresse dezimal oder hexadezimal ($)",
         "Steckkarte"},
        {kParameterDialog, kIdInterval, "Meßintervall Langsammessung", ""},
        {kPortChooserDialog, kIdPortList, "Vorhandene Schnittstellen:", ""},
        {kPortChooserDialog, kIdDefaultFirst + 2, "Standard COM3", "Zuordnung"},
        {diagram_options_dialog::kTemplate, diagram_options_dialog::kNoLine, "", "Verbindung"},
        {diagram_options_dialog::kTemplate, diagram_options_dialog::kNoCurve, "", "Regressionen"},
        {diagram_options_dialog::kTemplate, diagram_options_dialog::kTitel, "Titel:", ""},
        {column_name_dialog::kTemplate, column_name_dialog::kNameField, "Spaltenname", ""},
    };
    for (const Case& c : cases) {
        const DialogTemplate* t = findDialogTemplate(c.dialog);
        // ASSERT ends the test here, before the null pointer would be followed.
        ASSERT_NE(t, nullptr) << c.dialog;
        const std::vector<ControlLabel> labels = controlLabels(*t);
        // Labels come in the order of the controls, so the position of the id in the template also
        // finds its label. The first control with that id is taken.
        std::size_t i = 0;
        while (i < t->controls.size() && t->controls[i].id != c.control)
            ++i;
        // An id that is not in the template leaves i at the end, which must be caught before
        // labels[i] is read.
        ASSERT_LT(i, t->controls.size()) << c.dialog << "/" << c.control;
        EXPECT_EQ(labels[i].name, c.name) << c.dialog << "/" << c.control;
        EXPECT_EQ(labels[i].group, c.group) << c.dialog << "/" << c.control;
    }
}

}  // namespace
}  // namespace zepo
