// The file dialogs of the real frame as a user meets them: paths typed key by key, folders
// that cp1252 cannot spell, things under a file's name that are no files, read-only targets.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/frame_window.h"
#include "app/qt_desktop.h"
#include "files/temp_dir.h"
#include "files/unsaved_table.h"
#include "files/without_file_access_override.h"
#include "state/app_state.h"
#include "support/qt_frame.h"
#include "support/qt_modal.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

using test::readBytes;
using test::whenModalAppears;
using test::writeBytes;

// NotGiven skips activation and focus altogether: QTest hands its key events straight to the
// widget, so the typing still arrives. Calls that name no value take Given.
enum class FieldFocus {
    Given,     ///< as when the user clicks into the field of the active dialog
    NotGiven,  ///< keys reach the field while the dialog is not the active window
};

/// Types text into the file-name field key by key and presses Return; a dialog that is still
/// open then is cancelled, so that the test goes on, and stayedOpen says so.
void typeIntoFileDialog(QFileDialog& dialog, const QString& text, bool* stayedOpen = nullptr,
                        QString* shownFolder = nullptr, FieldFocus focus = FieldFocus::Given) {
    // This is the object name inside Qt's own dialog widget. ASSERT_TRUE returns from this helper
    // only, not from the test that called it.
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(edit);
    // Read before typing, because accepting a path can move the dialog to another folder.
    if (shownFolder) *shownFolder = dialog.directory().absolutePath();
    if (focus == FieldFocus::Given) {
        dialog.activateWindow();
        // In a window that is not active setFocus is only remembered, and hasFocus would stay
        // false, so activation is waited for first.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(edit->hasFocus());
    }
    // With the whole text selected the first key replaces a name already in the field; otherwise
    // the typed path would be added to it.
    edit->selectAll();
    for (const QChar ch : text) {
        // toLatin1 gives 0 for a character outside Latin-1, such as Ł (U+0141), so only ASCII goes
        // by its character and the rest is sent as event text.
        if (ch.unicode() < 0x80) {
            QTest::keyClick(edit, ch.toLatin1());
        } else {  // a key of another keyboard layout: its text, no Latin key code
            QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    QTest::keyClick(edit, Qt::Key_Return);
    // An accepted dialog is hidden by the time the key click returns. One that is still visible
    // has refused the input or only changed folder, and its modal loop would keep the test
    // waiting.
    const bool open = dialog.isVisible();
    if (stayedOpen) *stayedOpen = open;
    if (open) dialog.reject();
}

/// The message box's text, then OK.
std::function<void(QMessageBox&)> readAndOk(QString& text) {
    // The text is captured by reference, so the caller's string must outlive the box. A box
    // without a button labelled exactly OK is read but stays open.
    return [&text](QMessageBox& box) {
        text = box.text();
        for (auto* b : box.findChildren<QPushButton*>())
            if (b->text() == "OK") b->click();
    };
}

/// The frame with its editor focused, ready for a command key.
struct Program {
    // Must stay the first member: app and frame are references into it and are bound in
    // declaration order.
    test::QtFrameApp program;
    AppState& app = program.app;
    FrameWindow& frame = program.frame;
    QWidget* editor = nullptr;

    // The editor pointer is null until this has returned true, so command() may only be called
    // afterwards.
    bool start() {
        if (!test::startFrame(frame)) return false;
        editor = frame.editorWindow()->widget();
        editor->setFocus();
        return true;
    }
    /// The key of a command, after the frame has its activation back.
    void command(Qt::Key key) {
        // A command that opens a dialog runs it inside the key click below. The handler must
        // therefore be registered with whenModalAppears before command() is called, and results
        // can be checked as soon as it returns.
        frame.activateWindow();  // the offscreen platform does not hand activation back
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        editor->setFocus();
        QTest::keyClick(editor, key, Qt::AltModifier);
    }
};

/// The working directory for one test, and back.
struct InFolder {
    // The old path is taken in the initialiser, before the change. Declared after a QTemporaryDir,
    // this object is destroyed first, so the working directory has left the folder before it is
    // deleted, also when an ASSERT ends the test early.
    explicit InFolder(const QString& path) : m_old(QDir::currentPath()) { QDir::setCurrent(path); }
    ~InFolder() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

TEST(FileDialogs, ATypedFullPathRelativePathOrBareNameOpensTheFile) {
    QTemporaryDir temp;
    // The shown folder is later compared as a string, so symbolic links in the temporary path are
    // resolved first.
    const QString dir = QDir(temp.path()).canonicalPath();
    QDir(dir).mkdir("sub");
    writeBytes((dir + "/a.txt").toStdString(), "1 1\n2 4\n3 9\n");
    writeBytes((dir + "/sub/b.txt").toStdString(), "5 25\n6 36\n");
    // An import file begins with its number of values: 3 here, then 7, 8 and 9. The text files
    // above hold an x and y pair on each line instead.
    writeBytes((dir + "/a.dat").toStdString(), "3\n7\n8\n9\n");
    writeBytes((dir + "/sub/b.dat").toStdString(), "2\n70\n80\n");
    InFolder here(dir);
    Program p;
    ASSERT_TRUE(p.start());

    struct Case {
        const char* name;
        QString typed;
        int count;      ///< rows loaded or imported
        QString shown;  ///< the folder the dialog shows
        FieldFocus focus = FieldFocus::Given;
    };
    for (const char* what : {"load", "import"}) {
        // Compares the characters, since == on two char pointers would compare addresses.
        const bool load = std::strcmp(what, "load") == 0;
        const QString a = load ? "a.txt" : "a.dat";
        const QString b = load ? "sub/b.txt" : "sub/b.dat";
        // The order matters: the third case opens a file in sub, and the fourth expects the dialog
        // to start there before its full path leads back to dir.
        std::vector<Case> cases = {
            {"a full path in the folder shown", dir + "/" + a, 3, dir},
            {"a bare name", a, 3, dir},
            {"a path relative to the folder shown", b, 2, dir},
            {"a full path in another folder", dir + "/" + a, 3, dir + "/sub"},
        };
        // Keys that reach the field of a dialog that is not active (the first one the program
        // shows): Qt's own completion then selects "/" and each folder on the way in the
        // list, and its OK opens "/" and empties the field.
        if (load)
            cases.insert(cases.begin(), {"a full path in the folder shown, the dialog not active",
                                         dir + "/" + a, 3, dir, FieldFocus::NotGiven});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(what) + ": " + c.name);
            // Emptied before each case so that an old result cannot pass for a new one: two cases
            // in a row expect 3 rows, and a command that did nothing would otherwise go unnoticed.
            p.app.table->columns[0].count = 0;
            p.app.table->columns[3].count = 0;
            p.app.editor.currentColumn = 3;
            markTableSaved(p.app);  // set by hand above: no change of the user's to ask about
            bool stayedOpen = false;
            QString shown;
            whenModalAppears<QFileDialog>([&](QFileDialog& d) {
                typeIntoFileDialog(d, c.typed, &stayedOpen, &shown, c.focus);
            });
            p.command(load ? Qt::Key_L : Qt::Key_I);
            EXPECT_FALSE(stayedOpen);
            // Also proves that the dialog came up at all: without one, stayedOpen would still be
            // false but shown would be empty.
            EXPECT_EQ(shown, c.shown);
            if (load) {
                EXPECT_EQ(p.app.currentPoints->count, c.count);
                EXPECT_EQ(p.app.table->columns[0].count, c.count);
            } else {
                // An import fills just the column the cursor is in, set to 3 above, while a load
                // replaces X and the current points.
                EXPECT_EQ(p.app.table->columns[3].count, c.count);
            }
        }
    }

    // "Sichern als ...": a bare name without a dot gets the extension of the file type, in
    // lower case.
    pointsToTable(p.app);  // X was emptied by hand above; a save writes what X and A show
    QDir::setCurrent(dir);
    bool stayedOpen = false;
    whenModalAppears<QFileDialog>([&](QFileDialog& d) {
        // Sets the folder explicitly, so the result does not depend on where the loads and imports
        // above left the dialog.
        d.setDirectory(dir);
        typeIntoFileDialog(d, "gesichert", &stayedOpen);
    });
    p.command(Qt::Key_S);
    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(QFileInfo::exists(dir + "/gesichert.txt"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/gesichert.ZEP"));
}

TEST(FileDialogs, TheFileTypeChosenGivesABareNameItsExtensionAndComesBack) {
    QTemporaryDir temp;
    const QString dir = QDir(temp.path()).canonicalPath();
    // Labels and patterns alternate, divided by bars, and file types are counted from 1, so 3 is
    // PDF here.
    const std::string pictures =
        "PNG-Bilder (*.PNG)|*.png|SVG-Grafiken (*.SVG)|*.svg|PDF-Dokumente (*.PDF)|*.pdf|";
    // Both types share the pattern *.csv, so the written name cannot tell them apart; only the
    // returned index, 2 for the semicolon form, shows which was chosen.
    const std::string tables =
        "CSV-Dateien (*.CSV)|*.csv|CSV-Dateien mit Semikolon und Dezimalkomma (*.CSV)|*.csv|";
    struct Case {
        const char* name;
        std::string filter;
        int offered;  ///< the file type selected when the dialog opens
        int chosen;   ///< the one the user selects, 0 for none
        QString typed;
        QString written;  ///< the file name the dialog gives back
    };
    const std::vector<Case> cases = {
        {"the type offered", pictures, 1, 0, "sinus", "sinus.png"},
        {"PDF chosen", pictures, 1, 3, "sinus", "sinus.pdf"},
        {"SVG kept from the last time", pictures, 2, 0, "sinus", "sinus.svg"},
        {"an extension typed stays", pictures, 1, 3, "sinus.png", "sinus.png"},
        {"the German CSV form", tables, 1, 2, "tabelle", "tabelle.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtDesktop desktop;
        FileDialogRequest request{FileDialogRequest::Kind::Save,
                                  "Bild sichern ...",
                                  c.filter,
                                  c.offered,
                                  "",
                                  dir.toStdString(),
                                  "PNG",
                                  false};
        whenModalAppears<QFileDialog>([&](QFileDialog& d) {
            if (c.chosen > 0) {
                // The request counts from 1 and Qt's list from 0: a choice of 3 reads entry 2.
                const QString filter = d.nameFilters().at(c.chosen - 1);
                // Selecting a filter from code does not send filterSelected, so a handler waiting
                // for that signal would miss the choice without the emit below.
                d.selectNameFilter(filter);
                emit d.filterSelected(filter);  // as the file-type list does on a click
            }
            typeIntoFileDialog(d, c.typed);
        });
        const auto chosen = desktop.chooseFile(request);
        // Stops the test on a cancelled dialog, before the empty result is dereferenced below.
        ASSERT_TRUE(chosen);
        EXPECT_EQ(QString::fromStdString(chosen->string()), dir + "/" + c.written);
        // The index in the request is both input and output: it becomes 3 when PDF was picked, and
        // stays 2 when SVG was merely offered and kept.
        EXPECT_EQ(request.filterIndex, c.chosen > 0 ? c.chosen : c.offered);
    }
}

TEST(FileDialogs, NamesOfEitherCaseShow) {
    QTemporaryDir temp;
    const QString dir = QDir(temp.path()).canonicalPath();
    // On a case-sensitive file system the first two are separate files, and the single lower-case
    // pattern *.txt has to show both.
    for (const char* name : {"MESSUNG.TXT", "messung.txt", "Versuch.Txt", "bild.png"})
        writeBytes((dir + "/" + name).toStdString(), "1 1\n");
    QtDesktop desktop;
    FileDialogRequest request{FileDialogRequest::Kind::Open,
                              "Laden ...",
                              "Text-Dateien (*.TXT)|*.txt|",
                              1,
                              "",
                              dir.toStdString(),
                              "TXT",
                              true};
    QStringList shown;
    whenModalAppears<QFileDialog>([&](QFileDialog& d) {
        auto* list = d.findChild<QListView*>("listView");
        ASSERT_TRUE(list);
        QAbstractItemModel* model = list->model();
        // Qt reads the folder in the background, so the list can still be empty when the dialog
        // appears; this keeps events running until rows arrive.
        QTRY_VERIFY(model->rowCount(list->rootIndex()) >= 2);
        for (int r = 0; r < model->rowCount(list->rootIndex()); ++r)
            shown << model->index(r, 0, list->rootIndex()).data().toString();
        d.reject();
    });
    // The handler rejected the dialog, so no path comes back.
    EXPECT_FALSE(desktop.chooseFile(request));
    shown.sort();
    EXPECT_TRUE(shown.contains("MESSUNG.TXT")) << shown.join(", ").toStdString();
    EXPECT_TRUE(shown.contains("messung.txt")) << shown.join(", ").toStdString();
    EXPECT_FALSE(shown.contains("bild.png")) << shown.join(", ").toStdString();
}

TEST(FileDialogs, FoldersThatCp1252CannotSpellLoadSaveImportAndExport) {
    QTemporaryDir temp;
    InFolder here(temp.path());
    // Neither Ł and ź nor Ω exists in cp1252, so a path converted to that code page on the way
    // would miss the folder.
    for (const char* folderName : {"Łódź", "Ωmess"}) {
        SCOPED_TRACE(folderName);
        const QString folder = temp.filePath(QString::fromUtf8(folderName));
        QDir().mkdir(folder);
        const std::string folderUtf8 = folder.toStdString();
        Program p;
        ASSERT_TRUE(p.start());

        whenModalAppears<QFileDialog>(
            [&](QFileDialog& d) { typeIntoFileDialog(d, folder + "/neu.txt"); });
        p.command(Qt::Key_S);  // "Sichern als ..."
        // The names are compared in byte order: Z (0x5A) comes before t (0x74).
        EXPECT_EQ(test::TempDir::namesIn(folderUtf8),
                  (std::vector<std::string>{"neu.ZEP", "neu.txt"}));
        EXPECT_EQ(p.frame.plotterWindow()->windowTitle(), "neu.txt");

        p.app.editor.currentColumn = 1;
        whenModalAppears<QFileDialog>(
            [&](QFileDialog& d) { typeIntoFileDialog(d, folder + "/A.DAT"); });
        p.command(Qt::Key_O);  // export
        // The count line takes 5 bytes with its line end and the values 1, 4 and 9 take 3 each,
        // which makes the 14 compared.
        EXPECT_EQ(readBytes(folderUtf8 + "/A.DAT").substr(0, 14), "100\r\n1\r\n4\r\n9\r\n");

        Program q;
        ASSERT_TRUE(q.start());
        // X is emptied so that the 100 rows expected below can only come from the file, and the
        // table is then marked saved so that loading does not ask about changes first.
        q.app.table->columns[0].count = 0;
        markTableSaved(q.app);
        whenModalAppears<QFileDialog>(
            [&](QFileDialog& d) { typeIntoFileDialog(d, folder + "/neu.txt"); });
        q.command(Qt::Key_L);
        EXPECT_EQ(q.app.table->columns[0].count, 100);
        EXPECT_EQ(q.app.files.currentPath, std::filesystem::path(folderUtf8 + "/neu.txt"));

        q.app.editor.currentColumn = 4;
        whenModalAppears<QFileDialog>(
            [&](QFileDialog& d) { typeIntoFileDialog(d, folder + "/A.DAT"); });
        q.command(Qt::Key_I);
        EXPECT_EQ(q.app.table->columns[4].count, 100);
        // Index 99 is row 100 of the exported parabola, 100 squared.
        EXPECT_EQ(q.app.table->columns[4].values[99], 10000);
    }
}

// Reading these like files would go wrong in different ways: opening a FIFO waits for a writer,
// /dev/zero never ends, and a socket cannot be opened by path. The kind must be checked before any
// reading, and through the symbolic link.
TEST(FileDialogs, WhatIsNoFileGivesTheMessageAndKeepsTheTable) {
    QTemporaryDir temp;
    const std::string dir = temp.path().toStdString();
    ASSERT_EQ(::mkfifo((dir + "/fifo.txt").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir + "/zero.txt").c_str()), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; as the structure was zeroed, the path
    // stays terminated.
    std::strncpy(address.sun_path, (dir + "/sock.txt").c_str(), sizeof address.sun_path - 1);
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    InFolder here(temp.path());
    Program p;
    ASSERT_TRUE(p.start());
    for (const char* name : {"fifo.txt", "zero.txt", "sock.txt"}) {
        SCOPED_TRACE(name);
        const QString path = temp.filePath(name);
        for (Qt::Key key : {Qt::Key_L, Qt::Key_I}) {
            p.app.editor.currentColumn = 2;
            // Noted before the command, so that the checks compare with this round's own starting
            // state.
            const double x99 = p.app.table->columns[0].values[99];
            const int xCount = p.app.table->columns[0].count;
            const int bCount = p.app.table->columns[2].count;
            QString shown;
            whenModalAppears<QFileDialog>([&](QFileDialog& d) {
                typeIntoFileDialog(d, path);
                // Registered only after the path is typed, because the message follows once the
                // file dialog has closed.
                whenModalAppears<QMessageBox>(readAndOk(shown));
            });
            p.command(key);
            EXPECT_EQ(shown,
                      "Die Datei\n" + path + QString::fromUtf8("\nist keine gewöhnliche Datei."));
            EXPECT_EQ(p.app.table->columns[0].count, xCount);
            EXPECT_EQ(p.app.table->columns[0].values[99], x99);
            EXPECT_EQ(p.app.table->columns[2].count, bCount);
            EXPECT_EQ(p.app.currentPoints->count, 100);
        }
    }
    ::close(sock);
}

TEST(FileDialogs, AReadOnlyTargetOrFolderKeepsItsBytesAndSaysSo) {
    // The superuser ignores mode bits and could write to both targets. Where the test was run in a
    // child without that power, there is nothing left to do here.
    if (test::ranInChildWithoutFileAccessOverride()) return;
    QTemporaryDir temp;
    const std::string dir = temp.path().toStdString();
    writeBytes(dir + "/fest.txt", "alt\r\n");
    ::chmod((dir + "/fest.txt").c_str(), 0444);
    QDir(temp.path()).mkdir("zu");
    // Written while the folder still accepts new names. The file keeps its ordinary mode, so in
    // this case only the folder stands in the way.
    writeBytes(dir + "/zu/alt.txt", "auch alt\r\n");
    ::chmod((dir + "/zu").c_str(), 0555);
    InFolder here(temp.path());
    Program p;
    ASSERT_TRUE(p.start());
    const struct {
        const char* name;
        std::string path;
        std::string bytes;
    } cases[] = {{"mode 444", dir + "/fest.txt", "alt\r\n"},
                 {"in a folder of mode 555", dir + "/zu/alt.txt", "auch alt\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString question, failure;
        // Three windows follow one another: file dialog, overwrite question, failure message. Each
        // handler registers the next once its own window has been answered.
        whenModalAppears<QFileDialog>([&](QFileDialog& d) {
            typeIntoFileDialog(d, QString::fromStdString(c.path));
            whenModalAppears<QMessageBox>([&](QMessageBox& box) {
                readAndOk(question)(box);
                whenModalAppears<QMessageBox>(readAndOk(failure));
            });
        });
        p.command(Qt::Key_S);
        EXPECT_TRUE(question.startsWith("Soll die Datei"));
        EXPECT_EQ(failure, "Die Datei\n" + QString::fromStdString(c.path) +
                               "\nkonnte nicht geschrieben werden.");
        EXPECT_EQ(readBytes(c.path), c.bytes);
        // A failed save must not adopt the name, or a later plain save would go to the target that
        // refused it.
        EXPECT_TRUE(p.app.files.currentPath.empty());
    }
    // No partly written or companion file may remain beside the old one. The folder gets its write
    // permission back afterwards so that the temporary directory can be removed.
    EXPECT_EQ(test::TempDir::namesIn(dir + "/zu"), std::vector<std::string>{"alt.txt"});
    ::chmod((dir + "/zu").c_str(), 0755);
}

}  // namespace
}  // namespace zepo
