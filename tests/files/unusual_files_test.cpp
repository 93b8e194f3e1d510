// Files and folders as they are found on real disks: names that cp1252 cannot spell, FIFOs,
// devices, folders and sockets under a file's name, files the user may not read or write,
// old Mac line ends, UTF-16 text.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "files/file_commands.h"
#include "files/measured_value_file.h"
#include "files/settings_profile.h"
#include "files/temp_dir.h"
#ifdef _WIN32
#include "support/windows_process.h"
#else
#include "files/without_file_access_override.h"
#endif
#include "model/point_list.h"
#include "platform/text_encoding.h"
#include "platform/utf8_path.h"
#include "support/test_support.h"

namespace zepo {
namespace {

namespace fs = std::filesystem;
using test::fixture;
using test::readBytes;
using test::TempDir;
using test::TestApp;
using test::writeBytes;

// Builds the text that the message box of a failed file command should show. Path and reason are
// UTF-8 in this source and are turned into cp1252 here, so a letter that cp1252 lacks is expected
// as '?'. The fixed first line is plain ASCII and needs no conversion.
[[maybe_unused]] std::string message(const std::string& path, const char* what) {
    return "Die Datei\n" + utf8ToCp1252(Utf8View(path)) + "\n" + cp1252(Utf8View(what));
}

/// What a failed load or import must leave alone.
struct Snapshot {
    // Takes copies, not pointers into app, so a load that writes into the live table cannot change
    // what it is compared with. Take it after setting up the app and before running the command.
    explicit Snapshot(const AppState& app)
        : table(std::make_unique<DataTable>(*app.table)),
          points(std::make_unique<PointList>(*app.currentPoints)),
          path(app.files.currentPath),
          title(app.files.currentTitle.str()) {}

    // Uses EXPECT throughout, so one run lists each part that changed. Diagram settings and editor
    // state are not compared; a test that cares about them must check them itself.
    void expectSame(const AppState& app) const {
        for (int k = 0; k < kColumnCount; ++k) {
            const Column& a = (*table)[k];
            const Column& b = (*app.table)[k];
            EXPECT_EQ(a.count, b.count) << "column " << k;
            EXPECT_EQ(std::memcmp(a.name, b.name, sizeof a.name), 0) << "column " << k;
            // Compares the whole array, rows beyond count included, so an import that wrote rows
            // but left count alone is still found. Comparing bytes also lets an unchanged NaN
            // equal itself, which == would not.
            EXPECT_EQ(std::memcmp(a.values, b.values, sizeof a.values), 0) << "column " << k;
        }
        EXPECT_EQ(points->count, app.currentPoints->count);
        EXPECT_EQ(std::memcmp(points->x, app.currentPoints->x, sizeof points->x), 0);
        EXPECT_EQ(std::memcmp(points->y, app.currentPoints->y, sizeof points->y), 0);
        EXPECT_EQ(path, app.files.currentPath);
        EXPECT_EQ(title, app.files.currentTitle.str());
    }

    std::unique_ptr<DataTable> table;
    std::unique_ptr<PointList> points;
    fs::path path;
    std::string title;
};

#ifndef _WIN32
// FIFOs, sockets, links to devices and mode bits: POSIX only (the read-only attribute and
// a folder in place of a file are tested for Windows in atomic_write_test.cpp).
/// A listening Unix socket under name, closed when the test ends.
struct Socket {
    // bind() creates the entry in the file system, so name must not exist yet, and it must fit
    // into sun_path with its terminator. A failure is kept in ok for the caller to check.
    explicit Socket(const std::string& name) {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
        ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
             ::listen(fd, 1) == 0;
    }
    // Closes the descriptor only; the entry made by bind() stays in the folder. fd is -1 when
    // socket() failed.
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
    int fd = -1;
    bool ok = false;
};

/// A folder of things that are no regular files, each under a data file's name.
struct NoRegularFiles {
    // Members are destroyed in reverse order, so the socket is closed before dir goes. Keep dir
    // first.
    TempDir dir;
    std::unique_ptr<Socket> socket;
    std::vector<std::pair<const char*, std::string>> cases;

    // A plain open and read goes wrong differently for each entry: opening the FIFO blocks until a
    // writer comes, /dev/zero never ends, and a folder or socket cannot be read as a file. A load
    // that read before checking the type could hang the test instead of failing it.
    NoRegularFiles() {
        const std::string fifo = dir.file("fifo.txt");
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        const std::string zero = dir.file("zero.txt");
        EXPECT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
        const std::string folder = dir.file("ordner.txt");
        fs::create_directory(folder);
        const std::string sock = dir.file("sock.txt");
        socket = std::make_unique<Socket>(sock);
        EXPECT_TRUE(socket->ok);
        cases = {{"a FIFO without a writer", fifo},
                 {"a link to /dev/zero", zero},
                 {"a folder", folder},
                 {"a socket", sock}};
    }
};

// Runs load and then import on the same app. Messages pile up in the desktop, so the count goes
// from 1 to 2 and the import's text is at index 1. The snapshot is compared after both, as either
// could leave half a result.
TEST(UnusualFiles, OnlyARegularFileIsLoadedOrImported) {
    NoRegularFiles things;
    for (const auto& [name, path] : things.cases) {
        SCOPED_TRACE(name);
        TestApp t;
        t.app.editor.currentColumn = 2;
        const Snapshot before(t.app);
        // The path that the next file dialog returns, so it has to be queued before the command
        // that asks.
        t.desktop.fileAnswers.push_back(path);
        dispatchCommand(t.app, CmdLoad);
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_EQ(t.desktop.messages[0].text, message(path, "ist keine gewöhnliche Datei."));
        EXPECT_EQ(t.desktop.messages[0].caption, "ZEPO");
        EXPECT_EQ(t.desktop.messages[0].flags, MB_OK | MB_ICONSTOP);
        EXPECT_FALSE(t.desktop.waitCursor);
        before.expectSame(t.app);

        t.desktop.fileAnswers.push_back(path);
        // True although nothing was imported: the return value does not tell of a failed read, so
        // the message and the snapshot carry the check.
        EXPECT_TRUE(importColumn(t.app));
        ASSERT_EQ(t.desktop.messages.size(), 2u);
        EXPECT_EQ(t.desktop.messages[1].text, message(path, "ist keine gewöhnliche Datei."));
        EXPECT_FALSE(t.desktop.waitCursor);
        before.expectSame(t.app);
    }
}

// The profile has the data file's name with the ending ZEP, so loading messung.txt meets the FIFO.
// Load and save must both get by without it: the data are read and written as usual, and the
// profile is reported.
TEST(UnusualFiles, AProfileThatIsNoRegularFileIsNeitherReadNorReplaced) {
    TempDir dir;
    const std::string data = dir.file("messung.txt");
    const std::string profile = dir.file("messung.ZEP");
    writeBytes(data, "1 1\n2 4\n3 9\n");
    ASSERT_EQ(::mkfifo(profile.c_str(), 0644), 0);
    TestApp t;
    t.desktop.fileAnswers.push_back(data);
    dispatchCommand(t.app, CmdLoad);
    // The data are in, the settings at the defaults of a missing profile.
    EXPECT_EQ(t.app.currentPoints->count, 3);
    EXPECT_EQ(t.app.files.currentPath, data);
    EXPECT_EQ(t.app.diagram.Titel, "Titel");
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text, message(profile, "ist keine gewöhnliche Datei."));

    t.desktop.messageAnswers.push_back(IDOK);  // the overwrite question
    dispatchCommand(t.app, CmdSave);
    // Index 0 is the complaint from the load, 1 the overwrite question for the data file, 2 the
    // refusal to replace the profile.
    ASSERT_EQ(t.desktop.messages.size(), 3u);
    EXPECT_EQ(t.desktop.messages[2].text,
              message(profile, "konnte nicht gelesen werden und wurde nicht überschrieben."));
    // These are not the bytes written above: the row "1 1" now has six decimals, a tab and CR LF,
    // which shows that the data were really saved in spite of the profile.
    EXPECT_EQ(readBytes(data),
              "1.000000\t1.000000\r\n2.000000\t4.000000\r\n3.000000\t9.000000\r\n");
    EXPECT_TRUE(fs::is_fifo(profile));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"messung.ZEP", "messung.txt"}));
}

// Both files hold valid content, pairs for the load and a count followed by that many values for
// the import, so only mode 0 can make them fail. A missing file must give the same message.
TEST(UnusualFiles, AFileThatMayNotBeReadSaysSo) {
    if (test::ranInChildWithoutFileAccessOverride()) return;
    TempDir dir;
    const std::string data = dir.file("geheim.txt");
    const std::string dat = dir.file("geheim.dat");
    writeBytes(data, "1 1\n2 4\n");
    writeBytes(dat, "2\n5\n6\n");
    ::chmod(data.c_str(), 0);
    ::chmod(dat.c_str(), 0);
    const struct {
        const char* name;
        std::string path;
    } cases[] = {{"no permission", data}, {"no such file", dir.file("fehlt.txt")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp t;
        t.app.editor.currentColumn = 3;
        const Snapshot before(t.app);
        t.desktop.fileAnswers.push_back(c.path);
        dispatchCommand(t.app, CmdLoad);
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_EQ(t.desktop.messages[0].text, message(c.path, "konnte nicht gelesen werden."));
        before.expectSame(t.app);
    }
    for (const std::string& path : {dat, dir.file("fehlt.dat")}) {
        SCOPED_TRACE("import of " + path);
        TestApp t;
        t.app.editor.currentColumn = 3;
        const Snapshot before(t.app);
        t.desktop.fileAnswers.push_back(path);
        EXPECT_TRUE(importColumn(t.app));
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_EQ(t.desktop.messages[0].text, message(path, "konnte nicht gelesen werden."));
        before.expectSame(t.app);
    }
}

// Renaming a new file over an old one needs write permission on the folder alone, so the first
// case holds only if the file's own mode is respected. The second expects the save to fail rather
// than fall back to writing in place.
TEST(UnusualFiles, AFileOrFolderThatMayNotBeWrittenKeepsItsBytes) {
    if (test::ranInChildWithoutFileAccessOverride()) return;
    TempDir dir;
    const std::string readOnly = dir.file("schreibgeschuetzt.txt");
    writeBytes(readOnly, "alt\r\n");
    ::chmod(readOnly.c_str(), 0444);
    const std::string folder = dir.file("nur-lesen");
    fs::create_directory(folder);
    const std::string inFolder = folder + "/daten.txt";
    // Written before the folder loses its write bit; afterwards no file could be made in it.
    writeBytes(inFolder, "auch alt\r\n");
    ::chmod(folder.c_str(), 0555);
    const struct {
        const char* name;
        std::string path;
        // What readBytes must give after the failed write; empty for the file that must not
        // appear.
        std::string bytes;
    } cases[] = {{"a file of mode 444", readOnly, "alt\r\n"},
                 {"a file in a folder of mode 555", inFolder, "auch alt\r\n"},
                 {"a new file in a folder of mode 555", folder + "/neu.txt", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp t;
        t.desktop.fileAnswers.push_back(c.path);
        t.desktop.messageAnswers.push_back(IDOK);  // overwrite, if asked
        dispatchCommand(t.app, CmdSaveAs);
        // No fixed count: an existing file may bring the overwrite question first, a new one does
        // not, so the error is looked for in the last message.
        ASSERT_FALSE(t.desktop.messages.empty());
        EXPECT_EQ(t.desktop.messages.back().text,
                  message(c.path, "konnte nicht geschrieben werden."));
        EXPECT_EQ(readBytes(c.path), c.bytes);
        // A failed save must not make the chosen name the current file, or the next plain save
        // would go there.
        EXPECT_TRUE(t.app.files.currentPath.empty());

        // The same for an export.
        t.desktop.messages.clear();
        t.desktop.fileAnswers.push_back(c.path);
        t.desktop.messageAnswers.push_back(IDOK);
        // Unlike importColumn, which returns true for an unreadable file, exportColumn returns
        // false when the write failed.
        EXPECT_FALSE(exportColumn(t.app));
        ASSERT_FALSE(t.desktop.messages.empty());
        EXPECT_EQ(t.desktop.messages.back().text,
                  message(c.path, "konnte nicht geschrieben werden."));
        EXPECT_EQ(readBytes(c.path), c.bytes);
    }
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"nur-lesen", "schreibgeschuetzt.txt"}));
    EXPECT_EQ(test::TempDir::namesIn(folder), std::vector<std::string>{"daten.txt"});
    ::chmod(folder.c_str(), 0755);
}

// Mode 0200 lets the profile be written but not read, so replacing it blindly would work and lose
// the [EIGENES] section. versuch.txt does not exist yet, hence no overwrite question and just one
// message.
TEST(UnusualFiles, AProfileThatMayNotBeReadIsLeftAsItIs) {
    if (test::ranInChildWithoutFileAccessOverride()) return;
    TempDir dir;
    const std::string data = dir.file("versuch.txt");
    const std::string profile = dir.file("versuch.ZEP");
    writeBytes(profile, "[GRAF]\r\nTitel=Alt\r\n[EIGENES]\r\nWert=42\r\n");
    ::chmod(profile.c_str(), 0200);
    TestApp t;
    t.desktop.fileAnswers.push_back(data);
    dispatchCommand(t.app, CmdSaveAs);
    // Eight characters, a tab, eight more and the CR make 18: the first row of the data that a
    // fresh TestApp holds.
    EXPECT_EQ(readBytes(data).substr(0, 18), "1.000000\t1.000000\r");
    EXPECT_EQ(t.app.files.currentPath, data);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text,
              message(profile, "konnte nicht gelesen werden und wurde nicht überschrieben."));
    ::chmod(profile.c_str(), 0644);
    EXPECT_EQ(readBytes(profile), "[GRAF]\r\nTitel=Alt\r\n[EIGENES]\r\nWert=42\r\n");
}

#endif

#ifdef _WIN32
// Save and export are both tried while the obstacle is in place; the bytes of both files are
// compared only at the end.
TEST(UnusualFiles, AReadOnlyOrHeldOpenFileKeepsItsBytes) {
    TempDir dir;
    const std::string readOnly = dir.file("schreibgeschuetzt.txt");
    const std::string held = dir.file("offen.txt");
    writeBytes(readOnly, "alt\r\n");
    writeBytes(held, "auch alt\r\n");
    fs::permissions(pathFromUtf8(readOnly), fs::perms::all & ~fs::perms::owner_write);
    // As another program may hold it.
    auto other = std::make_unique<test::ExclusivelyOpen>(pathFromUtf8(held));
    ASSERT_TRUE(other->ok());
    const struct {
        const char* name;
        std::string path;
        std::string bytes;
    } cases[] = {{"a read-only file", readOnly, "alt\r\n"},
                 {"a file another program holds open", held, "auch alt\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp t;
        t.desktop.fileAnswers.push_back(pathFromUtf8(c.path));
        t.desktop.messageAnswers.push_back(IDOK);  // overwrite, if asked
        dispatchCommand(t.app, CmdSaveAs);
        ASSERT_FALSE(t.desktop.messages.empty());
        EXPECT_EQ(t.desktop.messages.back().text,
                  message(c.path, "konnte nicht geschrieben werden."));
        EXPECT_TRUE(t.app.files.currentPath.empty());

        // The same for an export.
        t.desktop.messages.clear();
        t.desktop.fileAnswers.push_back(pathFromUtf8(c.path));
        t.desktop.messageAnswers.push_back(IDOK);
        EXPECT_FALSE(exportColumn(t.app));
        ASSERT_FALSE(t.desktop.messages.empty());
        EXPECT_EQ(t.desktop.messages.back().text,
                  message(c.path, "konnte nicht geschrieben werden."));
    }
    // The file must be let go before readBytes, which could not open it while it is held
    // exclusively.
    other.reset();
    for (const auto& c : cases)
        EXPECT_EQ(readBytes(c.path), c.bytes) << c.name;
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"offen.txt", "schreibgeschuetzt.txt"}));
    fs::permissions(pathFromUtf8(readOnly), fs::perms::owner_write, fs::perm_options::add);
}
#endif

// One app saves and exports into the folder, a second loads and imports from it, so the path is
// used in both directions. A path that went through cp1252 on the way would name another folder,
// one with '?' in it.
TEST(UnusualFiles, FoldersThatCp1252CannotSpell) {
    TempDir dir;
    for (const char* folderName : {"Łódź", "Ωmess", "日本語"}) {
        SCOPED_TRACE(folderName);
        const std::string folder = dir.file(folderName);
        fs::create_directory(pathFromUtf8(folder));
        const std::string data = folder + "/neu.txt";
        TestApp t;
        t.desktop.fileAnswers.push_back(pathFromUtf8(data));
        dispatchCommand(t.app, CmdSaveAs);
        EXPECT_TRUE(t.desktop.messages.empty());
        EXPECT_EQ(test::TempDir::namesIn(folder), (std::vector<std::string>{"neu.ZEP", "neu.txt"}));
        EXPECT_EQ(t.app.files.currentPath, pathFromUtf8(data));

        t.app.table->columns[2].count = 2;
        t.app.table->columns[2].values[0] = 1.5;
        t.app.table->columns[2].values[1] = -2;
        t.app.editor.currentColumn = 2;
        t.desktop.fileAnswers.push_back(pathFromUtf8(folder + "/B.DAT"));
        EXPECT_TRUE(exportColumn(t.app));
        // The count comes first, then one value per line, each ended by CR LF.
        EXPECT_EQ(readBytes(folder + "/B.DAT"), "2\r\n1.5\r\n-2\r\n");

        TestApp u;
        u.desktop.fileAnswers.push_back(pathFromUtf8(data));
        dispatchCommand(u.app, CmdLoad);
        EXPECT_TRUE(u.desktop.messages.empty());
        // The 100 points a fresh TestApp starts with, saved by t before its column 2 was changed.
        EXPECT_EQ(u.app.currentPoints->count, 100);
        EXPECT_EQ(u.app.diagram.Titel.str(), t.app.diagram.Titel.str());  // the profile came along
        u.app.editor.currentColumn = 4;
        u.desktop.fileAnswers.push_back(pathFromUtf8(folder + "/B.DAT"));
        EXPECT_TRUE(importColumn(u.app));
        EXPECT_EQ(u.app.table->columns[4].count, 2);
        EXPECT_EQ(u.app.table->columns[4].values[0], 1.5);
        // The dialog gets the folder with its letters intact, not by way of the cp1252 text.
        EXPECT_EQ(u.app.files.importDialog->initialDir, pathFromUtf8(folder));

        // Saved again under the same name: the question shows the folder as well as cp1252 can.
        u.desktop.messageAnswers.push_back(IDOK);
        dispatchCommand(u.app, CmdSave);
        ASSERT_EQ(u.desktop.messages.size(), 1u);
        // For "Łódź" the question reads "?ód?", while the save still goes to the real folder.
        EXPECT_EQ(u.desktop.messages[0].text, cp1252("Soll die Datei\n") +
                                                  utf8ToCp1252(Utf8View(data)) +
                                                  cp1252("\nüberschrieben werden?"));
        EXPECT_EQ(test::TempDir::namesIn(folder),
                  (std::vector<std::string>{"B.DAT", "neu.ZEP", "neu.txt"}));
    }
}

#ifndef _WIN32
// Windows forbids '?' in a name.
TEST(UnusualFiles, AFolderNamedAsCp1252ShowsAnotherIsNotTouched) {
    // "Łukasz" shown in cp1252 is "?ukasz"; a folder of that name must not be the target.
    TempDir dir;
    // Both folders exist, so a save into the wrong one could succeed without an error. The foreign
    // file would give it away, by an overwrite question or by changed bytes.
    fs::create_directory(dir.file("Łukasz"));
    fs::create_directory(dir.file("?ukasz"));
    writeBytes(dir.file("?ukasz/neu.txt"), "fremd\r\n");
    TestApp t;
    t.desktop.fileAnswers.push_back(dir.file("Łukasz/neu.txt"));
    dispatchCommand(t.app, CmdSaveAs);
    EXPECT_TRUE(t.desktop.messages.empty());  // nothing there to overwrite
    EXPECT_EQ(readBytes(dir.file("?ukasz/neu.txt")), "fremd\r\n");
    EXPECT_EQ(test::TempDir::namesIn(dir.file("?ukasz")), std::vector<std::string>{"neu.txt"});
    EXPECT_EQ(test::TempDir::namesIn(dir.file("Łukasz")),
              (std::vector<std::string>{"neu.ZEP", "neu.txt"}));
}
#endif

// If CR were not taken as a line end, each file would be one long line. The count and the last row
// check the data; title, radius and umx check that the profile is split the same way.
TEST(UnusualFiles, OldMacLineEndsInTheDataAndTheProfile) {
    TestApp t;
    t.desktop.fileAnswers.push_back(fixture("cr_only.txt"));
    dispatchCommand(t.app, CmdLoad);
    EXPECT_TRUE(t.desktop.messages.empty());
    ASSERT_EQ(t.app.currentPoints->count, 3);
    EXPECT_EQ(t.app.currentPoints->x[2], 3);
    EXPECT_EQ(t.app.currentPoints->y[2], 9);
    EXPECT_EQ(t.app.diagram.Titel, "Vom alten Mac");
    EXPECT_EQ(t.app.diagram.Radius, 2.5);
    EXPECT_EQ(t.app.diagram.xAxis.umx, 9);
}

// The 8-bit file is the reference: both byte orders must give the same counts, markers and values
// as it does.
TEST(UnusualFiles, Utf16WithAByteOrderMarkLoadsLikeItsEightBitTwin) {
    TestApp twin;
    twin.desktop.fileAnswers.push_back(fixture("unicode_text_8bit.txt"));
    dispatchCommand(twin.app, CmdLoad);
    // Guards the comparison below: with a count of 0 on both sides, the loop over the values would
    // check nothing.
    ASSERT_EQ(twin.app.table->columns[0].count, 3);
    EXPECT_EQ(twin.app.table->columns[2].values[1], -4e-3);
    for (const char* name : {"unicode_text_le.txt", "unicode_text_be.txt"}) {
        SCOPED_TRACE(name);
        TestApp t;
        t.desktop.fileAnswers.push_back(fixture(name));
        dispatchCommand(t.app, CmdLoad);
        EXPECT_TRUE(t.desktop.messages.empty());
        for (int k = 0; k < 3; ++k) {
            const Column& a = twin.app.table->columns[std::size_t(k)];
            const Column& b = t.app.table->columns[std::size_t(k)];
            EXPECT_EQ(a.count, b.count);
            EXPECT_EQ(a.plotMarker(), b.plotMarker());
            for (int i = 0; i < a.count; ++i)
                EXPECT_EQ(a.values[i], b.values[i]) << k << " " << i;
        }
        EXPECT_EQ(t.app.currentPoints->count, 3);
    }
    // The reader itself: the header comes out in cp1252, '?' for what cp1252 lacks.
    TextFileSource le(fixture("unicode_text_le.txt"));
    std::string header;
    // get() returns an int that is negative at the end, so bytes from 0x80 up, such as µ (0xB5),
    // are not mistaken for it.
    for (int c = le.get(); c >= 0 && c != '\n'; c = le.get())
        header.push_back(static_cast<char>(c));
    EXPECT_EQ(header, cp1252("Zeit\tU in µV\tI in ??¹ ?"));
}

TEST(UnusualFiles, ImportReadsBackTheNonFiniteValuesTheExportWrites) {
    TempDir dir;
    TestApp t;
    Column& b = t.app.table->columns[2];
    const double values[] = {INFINITY, -INFINITY, NAN, 1.5};
    for (int i = 0; i < 4; ++i)
        b.values[i] = values[i];
    b.count = 4;
    // Exported from column 2 and later imported into column 3, so the values found there must have
    // come from the file.
    t.app.editor.currentColumn = 2;
    const std::string path = dir.file("B.DAT");
    t.desktop.fileAnswers.push_back(path);
    ASSERT_TRUE(exportColumn(t.app));
    EXPECT_EQ(readBytes(path), "4\r\ninf\r\n-inf\r\nnan\r\n1.5\r\n");

    t.app.editor.currentColumn = 3;
    t.desktop.fileAnswers.push_back(path);
    ASSERT_TRUE(importColumn(t.app));
    const Column& c = t.app.table->columns[3];
    ASSERT_EQ(c.count, 4);
    EXPECT_EQ(c.values[0], INFINITY);
    EXPECT_EQ(c.values[1], -INFINITY);
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(c.values[2]));
    EXPECT_EQ(c.values[3], 1.5);

    struct Case {
        const char* token;
        double expected;  // NaN: a NaN; 7: the row kept its value
    };
    // Case does not matter and a sign may stand in front. "infx" counts as infinity because its
    // start is valid, while "in", "-" and "nah" hold no number and leave the row as it was.
    const std::vector<Case> cases = {{"INF", INFINITY},  {"+Infinity", INFINITY},
                                     {"-nan", NAN},      {"NaN(123)", NAN},
                                     {"infx", INFINITY}, {"in", 7},
                                     {"-", 7},           {"nah", 7}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.token);
        // A count of 1, then the token as the only row. The current column is still 3.
        writeBytes(path, std::string("1\n") + k.token + "\n");
        Column& d = t.app.table->columns[3];
        // No token gives 7, so finding it afterwards shows that the row was not written. It is set
        // anew each time because the token before may have changed it.
        d.values[0] = 7;
        t.desktop.fileAnswers.push_back(path);
        importColumn(t.app);
        if (std::isnan(k.expected))
            EXPECT_TRUE(std::isnan(d.values[0]));
        else
            EXPECT_EQ(d.values[0], k.expected);
    }
}

}  // namespace
}  // namespace zepo
