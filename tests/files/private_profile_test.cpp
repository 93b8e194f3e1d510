/*
 * Checks a profile text of sections and key=value lines that is parsed, searched, changed and
 * written back. Lookups ignore case and surrounding blanks and take the first match. Changes keep
 * comments, unknown keys and the order of lines, so a file edited by hand survives a round trip,
 * apart from its line ends, which become CR LF.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/private_profile.h"
#include "platform/text_encoding.h"

namespace zepo {
namespace {

TEST(PrivateProfile, FindsWithoutRegardToCaseAndBlanks) {
    // The text mixes CR LF and bare LF on purpose; a CR left on a line would show up in the values
    // found.
    const PrivateProfile p = PrivateProfile::parse(
        "; a comment\r\n"
        "vorher=ohne Abschnitt\r\n"
        "[graf]\r\n"
        "  TITEL =  Der Titel  \r\n"
        "Leer=\r\n"
        "ohne Gleichheitszeichen\n"
        "[ GRAF ]\n"
        "Titel=zweiter Abschnitt\n"
        "[Farben]\n"
        "Rahmen=FF\n"
        "Rahmen=00FF\n"
        "[\xC4nderung]\n"  // cp1252 "Änderung"
        "\xFC=klein\n");
    struct Case {
        const char* name;
        std::string section, key;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"trimmed, any case", "GRAF", "Titel", "Der Titel"},
        {"the first of two equal sections", "Graf", "titel", "Der Titel"},
        {"an empty value is a value", "GRAF", "leer", ""},
        {"a line without '=' is no key", "GRAF", "ohne Gleichheitszeichen", std::nullopt},
        {"the first of two equal keys", "FARBEN", "Rahmen", "FF"},
        {"keys before any section belong to none", "", "vorher", std::nullopt},
        {"missing key", "GRAF", "Notiz", std::nullopt},
        {"missing section", "FONT", "Titel", std::nullopt},
        {"cp1252 letters fold too", "\xE4nderung", "\xDC", "klein"},
        {"a key of one section is not found in another", "FARBEN", "Titel", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = p.find(c.section, c.key);
        // Presence is compared first, because an empty value and a missing key are different
        // results and only a present one may be dereferenced.
        ASSERT_EQ(v.has_value(), c.expected.has_value());
        if (v) {
            EXPECT_EQ(*v, *c.expected);
        }
    }
}

TEST(PrivateProfile, WritesInPlaceAppendsAndKeepsForeignLines) {
    PrivateProfile p = PrivateProfile::parse(
        "[GRAF]\n"
        "; eigener Kommentar\n"
        "titel=alt\n"
        "Fremd=bleibt\n"
        "\n"
        "[ANDERES]\n"
        "x=1\n");
    p.set("GRAF", "Titel", "neu");        // in place, under the file's spelling
    p.set("graf", "Notiz", "angehängt");  // appended to its section, before the blank line
    p.set("FONT", "Titel", "Arial");      // a new section at the end
    // CR and LF each turn into a blank, hence the two blanks in the output. Written as they are,
    // they would split the value and make "zwei" a line of its own.
    p.set("FONT", "Xachse", "Zeile\r\nzwei");
    EXPECT_EQ(p.serialize(),
              "[GRAF]\r\n"
              "; eigener Kommentar\r\n"
              "titel=neu\r\n"
              "Fremd=bleibt\r\n"
              "Notiz=angehängt\r\n"
              "\r\n"
              "[ANDERES]\r\n"
              "x=1\r\n"
              "\r\n"
              "[FONT]\r\n"
              "Titel=Arial\r\n"
              "Xachse=Zeile  zwei\r\n");
}

TEST(PrivateProfile, AFreshProfileHoldsTheOrderOfWriting) {
    PrivateProfile p = PrivateProfile::parse("");
    p.set("A", "eins", "1");
    p.set("B", "zwei", "2");
    // Returns to a section that is no longer the last: "drei" joins [A] ahead of [B] instead of
    // opening a second [A].
    p.set("A", "drei", "3");
    EXPECT_EQ(p.serialize(), "[A]\r\neins=1\r\ndrei=3\r\n\r\n[B]\r\nzwei=2\r\n");
}

}  // namespace
}  // namespace zepo
