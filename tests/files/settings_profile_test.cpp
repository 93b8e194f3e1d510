/*
 * Fixes how diagram settings travel between an AppState and the profile that lies beside a data
 * file. Some tests go through writeProfile and readProfile with a real file in a TempDir; others
 * use applyText, where only the meaning of the text matters. Settings are usually moved off their
 * defaults first, so that a value that was reset, kept or read can be told apart afterwards.
 * Written files are compared as raw bytes, because line ends, the one-byte characters and the
 * order of keys belong to the format.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "files/file_commands.h"
#include "files/private_profile.h"
#include "files/settings_profile.h"
#include "files/temp_dir.h"
#include "platform/text_encoding.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::readBytes;
using test::TempDir;
using test::TestApp;
using test::writeBytes;

// Only the last "." of the last path component counts: "/a/b.c.d" loses just ".d" and becomes
// "/a/b.c.ZEP". Where there is no extension to replace, ".ZEP" is appended instead, and the same
// happens to a data file that already ends in ZEP.
TEST(CompanionName, ExtensionBecomesZep) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:/DATEN/VERSUCH1.TXT", "C:/DATEN/VERSUCH1.ZEP"},
        {"/home/lab/versuch.tab", "/home/lab/versuch.ZEP"},
        {"/a/b.c.d", "/a/b.c.ZEP"},
        {"/a/b.", "/a/b.ZEP"},
        {"/messung.2024/daten", "/messung.2024/daten.ZEP"},  // the "." is in a folder
        {"daten", "daten.ZEP"},
        {"/a/.daten", "/a/.daten.ZEP"},    // a leading "." is no extension
        {"/a/ALT.ZEP", "/a/ALT.ZEP.ZEP"},  // never the data file itself
        {"/a/alt.zep", "/a/alt.zep.ZEP"},
        {"", ""},
    };
    for (const auto& [data, profile] : cases) {
        SCOPED_TRACE(data);
        EXPECT_EQ(companionProfilePath(data), profile);
        // The empty path has no companion and comes back empty. For the rest the two names must
        // differ, or writing the profile would overwrite the measured data.
        EXPECT_TRUE(data.empty() || companionProfilePath(data) != data);
    }
}

/// Profile text for the tests, LF or CR LF.
void applyText(AppState& app, const std::string& text) {
    // No file is involved, so a case can hold any bytes without regard to how profiles are found
    // or opened.
    applyProfile(app, PrivateProfile::parse(text));
}

// These are the values a missing profile gives, and they are not those of a new AppState: a new
// one writes the title "Die Überschrift" and the axis text "Die X-Achse", where a reset gives
// "Titel" and "X-Achse".
void expectProfileDefaults(const AppState& app) {
    const DiagramSettings& d = app.diagram;
    EXPECT_EQ(d.Titel, "Titel");
    EXPECT_EQ(d.Xachse, "X-Achse");
    EXPECT_EQ(d.Yachse, "Spalte A");
    EXPECT_EQ(d.Notiz, "ZEPO");
    EXPECT_EQ(d.Rahmen, 1);
    EXPECT_EQ(d.Raute, 1);
    EXPECT_EQ(d.Kreuz, 0);
    EXPECT_EQ(d.Linear, 1);
    EXPECT_EQ(d.Rfunk, 0);
    EXPECT_EQ(d.Radius, 1.0);
    // Both axes share one set of defaults. The fields abs and rel are texts and are compared as
    // strings, while umn, umx and uein are numbers.
    for (const AxisOptions* a : {&d.xAxis, &d.yAxis}) {
        EXPECT_EQ(a->log, 0);
        EXPECT_EQ(a->value, 1);
        EXPECT_EQ(a->mingrid, 0);
        EXPECT_EQ(a->majgrid, 1);
        EXPECT_EQ(a->autoScale, 1);
        EXPECT_EQ(a->n, 1);
        EXPECT_EQ(a->abs, "1");
        EXPECT_EQ(a->rel, "5");
        EXPECT_EQ(a->umn, 0.0);
        EXPECT_EQ(a->umx, 100.0);
        EXPECT_EQ(a->uein, 10.0);
    }
    const FormulaTexts& f = app.formulaTexts;
    EXPECT_EQ(f.xyCalcFormula, "Y=X*Y");
    EXPECT_EQ(f.xCalcFormula, "X*X");
    EXPECT_EQ(f.yCalcFormula, "Y+1");
    // Formulas are kept as the user's text, so the decimal comma in 9,81 stays as it is.
    EXPECT_EQ(f.functionFormula, "(9,81/2)*x^2");
    EXPECT_EQ(f.calculatorExpression, "e/me");
    EXPECT_EQ(f.calculatorVariable, "Pi");
    EXPECT_EQ(d.colours.Rahmen, 0u);
    EXPECT_EQ(d.colours.Funktion, 0u);
    for (const FontChoice* font : {&d.fonts.Titel, &d.fonts.Yachse, &d.fonts.Notiz}) {
        EXPECT_STREQ(font->logFont.lfFaceName, "Courier New");
        EXPECT_EQ(font->iPointSize, 160);
        EXPECT_EQ(font->logFont.lfWeight, 0);
        EXPECT_EQ(font->rgbColors, 0u);
    }
}

/// Moves every stored setting away from its default.
void changeEverything(AppState& app) {
    // ValuesAsTheyAreRead leans on these numbers: a rejected radius shows as 2.5 and an untouched
    // font weight as 700. Changing a value here means changing the expectations there.
    DiagramSettings& d = app.diagram;
    d.Titel = cp1252("Meßpunkte über Zeit");
    d.Notiz = "n";
    d.Xachse = "t/s";
    d.Yachse = "U/V";
    d.Rahmen = 0;
    d.Raute = 0;
    d.Kreuz = 1;
    d.Linear = 0;
    d.Exakt = 1;
    d.Rfunk = 1;
    d.Radius = 2.5;
    d.xAxis.log = 1;
    d.xAxis.abs = "0.5";
    // This limit and the next are written with an exponent, as -1e-07 and 1e+06, so the round trip
    // also proves that the reader accepts that form.
    d.xAxis.umn = -1e-7;
    d.xAxis.umx = 1e6;
    d.yAxis.autoScale = 0;
    d.yAxis.uein = 0.25;
    // Colours keep red in the lowest byte, so 0x000000FF is red and 0x0000FF00 green.
    d.colours.Punkte = 0x000000FF;
    d.colours.Funktion = 0x00FF8040;
    d.fonts.Formel.iPointSize = 120;
    d.fonts.Formel.logFont.lfWeight = 700;
    d.fonts.Formel.logFont.lfItalic = 1;
    d.fonts.Formel.rgbColors = 0x0000FF00;
    std::strcpy(d.fonts.Formel.logFont.lfFaceName, "Arial");
    app.formulaTexts.functionFormula = "x^3";
    app.formulaTexts.calculatorVariable = "2";
}

TEST(SettingsProfile, AFreshProfileBeginsWithGrafAndTheTitle) {
    TempDir dir;
    TestApp t;
    ASSERT_EQ(writeProfile(t.app, dir.file("VERSUCH.TXT")), ProfileWriteResult::Written);
    const std::string bytes = readBytes(dir.file("VERSUCH.ZEP"));
    // The 38 bytes are 8 for the section line, 23 for the title line and 7 for "Xachse=". The
    // literal is split after \xDC because a hex escape takes in every hex digit that follows, and
    // the "b" and "e" of "berschrift" are such digits.
    EXPECT_EQ(bytes.substr(0, 38),
              "[GRAF]\r\nTitel=Die \xDC"
              "berschrift\r\nXachse=");
}

TEST(SettingsProfile, DefaultsWithoutAProfileAndAfterNeu) {
    TempDir dir;
    {
        SCOPED_TRACE("a profile that is not there");
        TestApp t;
        changeEverything(t.app);
        // A data file without a profile must not inherit the settings of the one before it, so
        // reading resets them rather than leaving them alone.
        readProfile(t.app, dir.file("ohne.txt"));
        expectProfileDefaults(t.app);
    }
    {
        SCOPED_TRACE("Neu, OK");
        TestApp t;
        changeEverything(t.app);
        // One answer is enough: changed settings do not count as unsaved table data, so only the
        // warning of "Neu" itself is shown.
        t.desktop.messageAnswers.push_back(IDOK);
        dispatchCommand(t.app, CmdNew);
        expectProfileDefaults(t.app);
        EXPECT_EQ(t.app.table->columns[0].count, 0);
    }
    {
        SCOPED_TRACE("Neu, Cancel");
        TestApp t;
        changeEverything(t.app);
        t.desktop.messageAnswers.push_back(IDCANCEL);
        dispatchCommand(t.app, CmdNew);
        EXPECT_EQ(t.app.diagram.Radius, 2.5);
        EXPECT_EQ(t.app.diagram.Yachse, "U/V");
    }
}

TEST(SettingsProfile, EverySettingRoundTripsByteForByte) {
    TempDir dir;
    TestApp t;
    changeEverything(t.app);
    const std::string path = dir.file("rund.txt");
    ASSERT_EQ(writeProfile(t.app, path), ProfileWriteResult::Written);
    const std::string first = readBytes(dir.file("rund.ZEP"));
    // The second app has not been changed, so the values found in it below can only have come from
    // the file.
    TestApp u;
    readProfile(u.app, path);
    EXPECT_EQ(u.app.diagram.Titel, cp1252("Meßpunkte über Zeit"));
    EXPECT_EQ(u.app.diagram.Radius, 2.5);
    EXPECT_EQ(u.app.diagram.xAxis.umn, -1e-7);
    EXPECT_EQ(u.app.diagram.xAxis.umx, 1e6);
    EXPECT_EQ(u.app.diagram.yAxis.autoScale, 0);
    EXPECT_EQ(u.app.diagram.colours.Funktion, 0x00FF8040u);
    EXPECT_STREQ(u.app.diagram.fonts.Formel.logFont.lfFaceName, "Arial");
    EXPECT_EQ(u.app.formulaTexts.calculatorVariable, "2");
    // Written again from what was read, the file is the same.
    ASSERT_EQ(writeProfile(u.app, path), ProfileWriteResult::Written);
    // The byte comparison also covers settings not checked one by one above: a changed value lost
    // in reading would be written differently the second time.
    EXPECT_EQ(readBytes(dir.file("rund.ZEP")), first);
    EXPECT_NE(first.find("Uxmn=-1e-07\r\n"), std::string::npos);
    EXPECT_NE(first.find("Uxmx=1e+06\r\n"), std::string::npos);
    // A colour is written as eight hex digits with leading zeros and no prefix.
    EXPECT_NE(first.find("Funktion=00FF8040\r\n"), std::string::npos);
    // The line holds sixteen fields: the face name, the point size, thirteen numbers of the
    // logFont and the colour in hex. The weight 700 is the seventh field and the italic flag the
    // eighth, so a field added or moved would shift the meaning of older profiles.
    EXPECT_NE(first.find("Formel=Arial,120,0,0,0,0,700,1,0,0,0,0,0,0,0,0000FF00\r\n"),
              std::string::npos);
}

TEST(SettingsProfile, ValuesAsTheyAreRead) {
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const AppState&)> check;
    };
    // Numbers are read as far as they make sense: "1,5" gives 1 because the comma ends it, and
    // "blau" gives 0xB because only the "b" is a hex digit. If nothing can be read, a radius or
    // colour keeps its old value.
    const std::vector<Case> cases = {
        {"Radius 0 becomes 1", "[GRAF]\nRadius=0\n",
         [](const AppState& a) { EXPECT_EQ(a.diagram.Radius, 1.0); }},
        {"Radius -2 becomes 1", "[GRAF]\nRadius=-2\n",
         [](const AppState& a) { EXPECT_EQ(a.diagram.Radius, 1.0); }},
        {"Radius abc leaves it", "[GRAF]\nRadius=abc\n",
         [](const AppState& a) { EXPECT_EQ(a.diagram.Radius, 2.5); }},
        {"Radius with a decimal comma stops there", "[GRAF]\nRadius=1,5\n",
         [](const AppState& a) { EXPECT_EQ(a.diagram.Radius, 1.0); }},
        {"a step of 0 becomes 1", "[XOPT]\nUxein=0\n[YOPT]\nUyein=-3\n",
         [](const AppState& a) {
             // A step has to be positive; 0 and -3 are both replaced by 1, the same rule that
             // holds for the radius.
             EXPECT_EQ(a.diagram.xAxis.uein, 1.0);
             EXPECT_EQ(a.diagram.yAxis.uein, 1.0);
         }},
        {"colour FF is red", "[FARBEN]\nPunkte=FF\n",
         [](const AppState& a) { EXPECT_EQ(a.diagram.colours.Punkte, rgb(255, 0, 0)); }},
        {"colour 0000FF00 is green", "[FARBEN]\nPunkte=0000FF00\n",
         [](const AppState& a) { EXPECT_EQ(a.diagram.colours.Punkte, rgb(0, 255, 0)); }},
        {"a colour that is no number leaves it", "[FARBEN]\nPunkte=gr\xFCn\n",
         [](const AppState& a) { EXPECT_EQ(a.diagram.colours.Punkte, 0x000000FFu); }},
        {"a colour is read as far as it is hexadecimal", "[FARBEN]\nPunkte=blau\n",
         [](const AppState& a) { EXPECT_EQ(a.diagram.colours.Punkte, 0xBu); }},
        {"a flag that is no number is 0", "[GRAF]\nRahmen=ja\nKreuz=\n",
         [](const AppState& a) {
             // Flags differ from the radius here: a word or an empty value does not keep the old
             // setting but gives 0. Kreuz was 1 before, so its 0 comes from the text.
             EXPECT_EQ(a.diagram.Rahmen, 0);
             EXPECT_EQ(a.diagram.Kreuz, 0);
         }},
        {"a flag beyond 16 bits saturates", "[GRAF]\nRahmen=99999\nRaute=-99999\n",
         [](const AppState& a) {
             // The value is clamped to the signed 16-bit range and does not wrap around; 99999
             // would otherwise turn into -31073.
             EXPECT_EQ(a.diagram.Rahmen, 32767);
             EXPECT_EQ(a.diagram.Raute, -32768);
         }},
        {"the bold italic red Arial", "[FONT]\nFormel=Arial,120,0,0,0,0,700,1,0,0,0,0,0,0,0,FF\n",
         [](const AppState& a) {
             const FontChoice& f = a.diagram.fonts.Formel;
             EXPECT_STREQ(f.logFont.lfFaceName, "Arial");
             EXPECT_EQ(f.iPointSize, 120);
             EXPECT_EQ(f.logFont.lfWeight, 700);
             EXPECT_EQ(f.logFont.lfItalic, 1);
             EXPECT_EQ(f.rgbColors, rgb(255, 0, 0));
         }},
        {"a font line cut short keeps the rest", "[FONT]\nFormel=Times New Roman,100,x\n",
         [](const AppState& a) {
             const FontChoice& f = a.diagram.fonts.Formel;
             EXPECT_STREQ(f.logFont.lfFaceName, "Times New Roman");
             // Reading stops at the "x" in the third field. The name and size before it are
             // already taken over, and the fields from there on keep their earlier values.
             EXPECT_EQ(f.iPointSize, 100);
             EXPECT_EQ(f.logFont.lfWeight, 700);  // as it was
             EXPECT_EQ(f.rgbColors, 0x0000FF00u);
         }},
        {"a long face name is cut to 31, bytes to 255",
         "[FONT]\nFormel=" + std::string(40, 'F') + ",1,2,3,4,5,6,300,-1,0,0,0,0,0,0,1\n",
         [](const AppState& a) {
             const FontChoice& f = a.diagram.fonts.Formel;
             // Thirty-one characters and the closing NUL fill the 32 places of lfFaceName.
             EXPECT_EQ(std::string(f.logFont.lfFaceName), std::string(31, 'F'));
             // Byte fields are clamped at both ends: 300 becomes 255, and the -1 behind it becomes
             // 0 rather than 255.
             EXPECT_EQ(f.logFont.lfItalic, 255);
             EXPECT_EQ(f.logFont.lfUnderline, 0);
             EXPECT_EQ(f.rgbColors, 1u);
         }},
        {"texts are cut to their fields",
         "[GRAF]\nTitel=" + std::string(100, 'T') + "\n[XOPT]\nXabs=12345678901\n",
         [](const AppState& a) {
             // The title keeps its first 79 characters of 100, and the Xabs text its first 9 of
             // 11. The overlong text is shortened, not refused.
             EXPECT_EQ(a.diagram.Titel.size(), 79u);
             EXPECT_EQ(a.diagram.xAxis.abs, "123456789");
         }},
        {"CR LF lines and keys in any case", "[graf]\r\nTITEL=Gro\xDF\r\nradius=3\r\n",
         [](const AppState& a) {
             EXPECT_EQ(a.diagram.Titel, "Gro\xDF");
             EXPECT_EQ(a.diagram.Radius, 3.0);
         }},
    };
    // Each case gets its own app, so no value read by one case can pass for a kept value in the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp t;
        changeEverything(t.app);
        applyText(t.app, c.text);
        c.check(t.app);
    }
}

TEST(SettingsProfile, WrittenOverAnExistingProfileKeepsWhatIsForeign) {
    TempDir dir;
    writeBytes(dir.file("alt.ZEP"),
               "[Eigenes]\n"
               "Lehrer=Frau M\xFC"
               "ller\n"
               "\n"
               "[graf]\n"
               "titel=Alter Titel\n"
               "Zusatz=bleibt\n");
    TestApp t;
    ASSERT_EQ(writeProfile(t.app, dir.file("alt.txt")), ProfileWriteResult::Written);
    const std::string bytes = readBytes(dir.file("alt.ZEP"));
    // The section and key keep their old spelling and place, and only the value of "titel" is
    // replaced. Foreign sections, foreign keys and the blank line stay, while the LF line ends
    // become CR LF. EXPECT_PRED2 prints both strings when the match fails.
    EXPECT_PRED2([](const std::string& b, const std::string& p) { return b.starts_with(p); }, bytes,
                 "[Eigenes]\r\n"
                 "Lehrer=Frau M\xFC"
                 "ller\r\n"
                 "\r\n"
                 "[graf]\r\n"
                 "titel=Die \xDC"
                 "berschrift\r\n"
                 "Zusatz=bleibt\r\n");
    // Keys that the old section lacked are added at its end, behind the foreign key, not sorted in
    // between.
    EXPECT_NE(bytes.find("Zusatz=bleibt\r\nXachse=Die X-Achse\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("Alter Titel"), std::string::npos);
    // The profile has to be the only name left, so writing may not leave a helper file behind.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"alt.ZEP"}));
}

}  // namespace
}  // namespace zepo
