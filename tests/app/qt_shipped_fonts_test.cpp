/*
 * Runs the font helpers on temporary folders: one registers a folder's fonts with Qt and returns
 * how many it took, the others name a folder and put it into QT_QPA_FONTDIR. Each test goes
 * through a small table of cases. Fonts and environment belong to the whole process, so the second
 * test saves the variable and puts it back at its end.
 */
#include "app/qt_shipped_fonts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

namespace zepo {
namespace {

// The first test copies this font from the system and stops at that assertion on a machine without
// it.
const char* const kLiberation = "/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf";

TEST(ShippedFonts, EveryTrueTypeFileOfTheFolderIsRegistered) {
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(kLiberation, dir.filePath("LiberationSerif-Italic.ttf")));
    // The suffix is right but the content is not, so a count by file name alone would give 2
    // instead of 1.
    QFile notAFont(dir.filePath("kaputt.ttf"));
    ASSERT_TRUE(notAFont.open(QIODevice::WriteOnly));
    notAFont.write("keine Schrift");
    notAFont.close();
    QFile licence(dir.filePath("LICENSE"));
    ASSERT_TRUE(licence.open(QIODevice::WriteOnly));
    licence.close();
    struct Case {
        const char* name;
        QString folder;
        int taken;
    };
    const std::vector<Case> cases = {
        {"a font, a broken font and a licence", dir.path(), 1},
        {"no folder (an installation on Linux)", dir.filePath("fehlt"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registerFontsIn(c.folder), c.taken);
    }
    EXPECT_TRUE(QFontDatabase::families().contains("Liberation Serif"));
}

TEST(ShippedFonts, TheOffscreenFontFolderIsSetOnlyWhenItExistsAndNoneIsNamed) {
    QTemporaryDir dir;
    const QString fonts = shippedFontFolder(dir.path());
    EXPECT_EQ(fonts, dir.filePath("fonts"));
    const QByteArray before = qgetenv("QT_QPA_FONTDIR");
    // An unset variable and an empty one both read as an empty array, so the difference is kept
    // separately for the restore.
    const bool wasSet = qEnvironmentVariableIsSet("QT_QPA_FONTDIR");
    qunsetenv("QT_QPA_FONTDIR");
    struct Case {
        const char* name;
        bool folderExists;
        QByteArray given;  ///< empty: the environment names none
        QByteArray expected;
    };
    // The order matters: the first case needs the folder to be absent, and once the second has
    // made it, it stays.
    const std::vector<Case> cases = {
        {"no folder: nothing set", false, "", ""},
        {"the folder", true, "", QFile::encodeName(fonts)},
        {"the user's own folder wins", true, "/usr/share/fonts", "/usr/share/fonts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.folderExists) QDir(dir.path()).mkpath("fonts");
        if (c.given.isEmpty())
            qunsetenv("QT_QPA_FONTDIR");
        else
            qputenv("QT_QPA_FONTDIR", c.given);
        pointOffscreenFontsAt(fonts);
        EXPECT_EQ(qgetenv("QT_QPA_FONTDIR"), c.expected);
    }
    if (wasSet)
        qputenv("QT_QPA_FONTDIR", before);
    else
        qunsetenv("QT_QPA_FONTDIR");
}

}  // namespace
}  // namespace zepo
