/*
 * Loads files through loadStartFile into a running frame whose desktop records messages instead of
 * showing them. Each test prepares files in a temporary folder, makes the call and then looks at
 * the recorded messages, the current path and the point list. A good file has to bring its profile
 * along and leave no message; a bad one has to leave exactly one message and the old points.
 */
#include "app/qt_start_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/frame_window.h"
#include "files/native_path.h"
#include "model/data_table.h"
#include "platform/text_encoding.h"
#include "support/qt_frame.h"
#include "support/test_support.h"

namespace zepo {
namespace {

class StartFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test::startFrame(frame)); }

    /// A data file with its companion profile, as "Sichern als ..." leaves them.
    QString savedPair() {
        // Both copies get the base name MESSUNG, because the profile is looked for beside the data
        // file and is not passed to the loader.
        const QString fixtures = QString(ZEPO_FIXTURES_DIR) + "/files/";
        const QString data = dir.filePath("MESSUNG.TXT");
        EXPECT_TRUE(QFile::copy(fixtures + "parabel_golden.txt", data));
        EXPECT_TRUE(QFile::copy(fixtures + "parabel_golden.zep", dir.filePath("MESSUNG.ZEP")));
        return data;
    }

    QTemporaryDir dir;

    // The frame keeps using the application state, so t is declared first and destroyed last.
    test::TestApp t{false};
    FrameWindow frame{t.app};
};

// The expected title is split after \xDC because the b and e that follow are hex digits and would
// be read as part of the escape.
TEST_F(StartFileTest, LoadsTheFileWithItsProfileAsLadenDoes) {
    const QString data = savedPair();
    loadStartFile(t.app, data);
    EXPECT_TRUE(t.desktop.messages.empty());
    EXPECT_EQ(t.app.files.currentPath, data.toStdString());
    EXPECT_EQ(frame.plotterWindow()->windowTitle(), "MESSUNG.TXT");
    ASSERT_GT(t.app.currentPoints->count, 4);
    EXPECT_EQ(t.app.currentPoints->y[4], 25.0);
    // The companion profile came with it.
    EXPECT_EQ(t.app.diagram.Titel.view(),
              "Die \xDC"
              "berschrift");
}

TEST_F(StartFileTest, ARelativeNameIsFoundInTheWorkingDirectory) {
    const QString data = savedPair();
    const QString before = QDir::currentPath();
    // The working directory belongs to the whole process, so it is set back right after the load,
    // before an expectation can fail.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    loadStartFile(t.app, "MESSUNG.TXT");
    QDir::setCurrent(before);
    EXPECT_TRUE(t.desktop.messages.empty());
    // Absolute, so that a later "Sichern" writes it back where it came from.
    EXPECT_EQ(t.app.files.currentPath, data.toStdString());
}

TEST_F(StartFileTest, WhatCannotBeLoadedGivesTheMessageAndKeepsTheTable) {
    const QString fifo = dir.filePath("fifo.txt");
    // Nobody writes to this FIFO, so a loader that opened it for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString empty = dir.filePath("leer.txt");
    // The temporary QFile closes at the end of the statement and leaves a file of zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    struct Case {
        const char* name;
        QString path;
        const char* reason;  ///< after the path, as "Laden ..." says it; null: "Keine Daten"
    };
    const char* const unread = "konnte nicht gelesen werden.";
    const char* const noFile = "ist keine gewöhnliche Datei.";
    const std::vector<Case> cases = {
        {"missing", dir.filePath("gibtsnicht.txt"), unread},
        {"a directory", dir.path(), noFile},
        {"a FIFO, which would block the open", fifo, noFile},
        {"a device, which never ends", "/dev/zero", noFile},
        {"an empty file", empty, nullptr},
    };
    // One count and one value stand for the old table; they are read once, so damage done by an
    // earlier case also shows in the later ones.
    const int countBefore = t.app.currentPoints->count;
    const double yBefore = t.app.currentPoints->y[3];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.desktop.messages.clear();
        loadStartFile(t.app, c.path);
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        // For the missing file this gives "Die Datei", the absolute path and "konnte nicht gelesen
        // werden.", each on its own line. The reasons are UTF-8 in this source, so they are
        // converted to the code page 1252 of the message text.
        const std::string expected =
            c.reason ? "Die Datei\n" + shownPath(QFileInfo(c.path).filesystemAbsoluteFilePath()) +
                           "\n" + cp1252(Utf8View(c.reason))
                     : "Keine Daten";
        EXPECT_EQ(t.desktop.messages[0].text, expected);
        EXPECT_EQ(t.desktop.messages[0].caption, "ZEPO");
        EXPECT_EQ(t.app.currentPoints->count, countBefore);
        EXPECT_EQ(t.app.currentPoints->y[3], yBefore);
        EXPECT_EQ(t.app.files.currentPath, "");
    }
}

}  // namespace
}  // namespace zepo
