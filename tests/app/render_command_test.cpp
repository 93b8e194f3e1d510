/*
 * Follows a picture from its request to its file: the size text is parsed, the arguments are
 * checked into either a request or a message, the extension picks the format, and the save command
 * writes what the plotter delivers. The first three parts are plain functions run through tables
 * of cases. The command runs in a test application whose desktop takes prepared dialog answers and
 * records requests and messages, with a small window host standing in for the plotter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "app/render_command.h"
#include "files/temp_dir.h"
#include "platform/picture_format.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::readBytes;
using test::TempDir;
using test::TestApp;
using test::writeBytes;

// Each side may be 1 to 10000 and the area at most 25 million pixels, both limits included.
// 10000x2500 is exactly 25000000 and passes; 10000x2501 is 25010000 and fails by area alone, while
// 10001x10 fails by its side alone.
TEST(RenderCommand, SizesWithinTheLimitsOnly) {
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    };
    // The twenty-digit width is too large for a 64-bit integer, so it must be refused and not wrap
    // into range. Signs, blanks, exponents and a third part are refused as well: only digits, one
    // x in either case, and digits.
    const Case cases[] = {
        {"1200x800", true, 1200, 800},
        {"1X1", true, 1, 1},
        {"10000x2500", true, 10000, 2500},
        {"5000x5000", true, 5000, 5000},
        {"0x800", false, 0, 0},
        {"800x0", false, 0, 0},
        {"-5x10", false, 0, 0},
        {"10x-5", false, 0, 0},
        {"100000x100000", false, 0, 0},
        {"10001x10", false, 0, 0},
        {"10000x2501", false, 0, 0},
        {"99999999999999999999x1", false, 0, 0},
        {"1200", false, 0, 0},
        {"x800", false, 0, 0},
        {"1200x", false, 0, 0},
        {"12 00x800", false, 0, 0},
        {"+1200x800", false, 0, 0},
        {"1200x800x2", false, 0, 0},
        {"1e3x800", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<RenderSize> size = parseRenderSize(c.text);
        ASSERT_EQ(size.has_value(), c.ok);
        // An empty optional must not be read below.
        if (!c.ok) continue;
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
}

// Exactly two files are needed, input first and output second. A missing size gives 1200 x 800,
// and the output's extension must name a known format.
TEST(RenderCommand, ArgumentsAndTheirMessages) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::optional<std::string> size;
        std::string error;  ///< empty: a request
        int width, height;
    };
    const std::string usage = renderUsageMessage();
    const std::vector<Case> cases = {
        {"defaults", {"a.txt", "b.png"}, std::nullopt, "", 1200, 800},
        {"a size", {"a.txt", "b.svg"}, "640x480", "", 640, 480},
        {"a capital X and extension", {"a.txt", "B.PDF"}, "300X200", "", 300, 200},
        {"no output", {"a.txt"}, std::nullopt, usage, 0, 0},
        {"three files", {"a", "b.png", "c"}, std::nullopt, usage, 0, 0},
        {"a zero size", {"a.txt", "b.png"}, "0x0", badSizeMessage("0x0"), 0, 0},
        {"a huge size", {"a.txt", "b.png"}, "100000x100000", badSizeMessage("100000x100000"), 0, 0},
        {"an unknown extension",
         {"a.txt", "b.jpg"},
         std::nullopt,
         unknownFormatMessage("b.jpg"),
         0,
         0},
        {"no extension", {"a.txt", "bild"}, std::nullopt, unknownFormatMessage("bild"), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RenderArguments checked = checkRenderArguments(c.files, c.size);
        EXPECT_EQ(checked.error, c.error);
        // Error and request exclude each other: an empty message goes with a request, any other
        // message with none.
        ASSERT_EQ(checked.request.has_value(), c.error.empty());
        if (!checked.request) continue;
        EXPECT_EQ(checked.request->input, c.files[0]);
        EXPECT_EQ(checked.request->output, c.files[1]);
        EXPECT_EQ(checked.request->size.width, c.width);
        EXPECT_EQ(checked.request->size.height, c.height);
    }
    // The table compares with what badSizeMessage itself returns, so the wording is pinned here
    // once.
    EXPECT_EQ(badSizeMessage("0x0"),
              "zepo: Ungültige Größe »0x0«: erwartet wird BREITExHÖHE mit je 1 bis 10000 Pixeln, "
              "zusammen höchstens 25 Millionen Pixel.\n");
}

// Only the part after the last dot of the file name counts. "dir.png/bild" has its dot in the
// folder, "a.png.txt" ends in txt, and "png" has no dot at all, so none of them has a format.
TEST(PictureFormat, ByTheExtensionInAnyCase) {
    struct Case {
        const char* path;
        std::optional<PictureFormat> format;
    };
    const Case cases[] = {
        {"a.png", PictureFormat::Png},  {"A.PNG", PictureFormat::Png},
        {"a.Svg", PictureFormat::Svg},  {"/x/y.pdf", PictureFormat::Pdf},
        {"a.jpg", std::nullopt},        {"png", std::nullopt},
        {"dir.png/bild", std::nullopt}, {"a.png.txt", std::nullopt},
        {"a.", std::nullopt},           {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(pictureFormatOf(c.path), c.format);
    }
}

/// A plotter that gives a picture of its format's name.
struct PictureHost : WindowHost {
    // Keeps the order of the requests, so a test sees which format each save asked for and that it
    // asked once.
    std::vector<PictureFormat> asked;
    std::string plotterPicture(PictureFormat format) override {
        asked.push_back(format);
        return format == PictureFormat::Png ? "png" : format == PictureFormat::Svg ? "svg" : "pdf";
    }
};

TEST(SavePicture, TheDialogAndTheFormatOfTheChosenName) {
    TempDir dir;
    TestApp t;
    PictureHost host;
    t.app.setWindowHost(&host);
    // The suggested name comes from this title with its extension exchanged: VERSUCH.TXT becomes
    // VERSUCH.PNG.
    t.app.files.currentTitle = "VERSUCH.TXT";
    for (const char* name : {"A.PNG", "b.svg", "c.Pdf"}) {
        // One answer for each dialog; it has to be queued before the command opens the dialog.
        t.desktop.fileAnswers.push_back(dir.file(name));
        dispatchCommand(t.app, CmdSavePicture);
    }
    EXPECT_TRUE(t.desktop.messages.empty());
    // The format follows the extension of the chosen name in any case, so "c.Pdf" asks for a PDF.
    EXPECT_EQ(host.asked, (std::vector<PictureFormat>{PictureFormat::Png, PictureFormat::Svg,
                                                      PictureFormat::Pdf}));
    // The file keeps the spelling of the chosen name.
    EXPECT_EQ(readBytes(dir.file("A.PNG")), "png");
    EXPECT_EQ(readBytes(dir.file("b.svg")), "svg");
    EXPECT_EQ(readBytes(dir.file("c.Pdf")), "pdf");
    ASSERT_EQ(t.desktop.fileRequests.size(), 3u);
    const FileDialogRequest& r = t.desktop.fileRequests[0];
    EXPECT_EQ(r.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(r.title, "Bild sichern ...");
    // Label and pattern alternate, each closed by a bar, the last one too.
    EXPECT_EQ(r.filter,
              "PNG-Bilder (*.PNG)|*.png|SVG-Grafiken (*.SVG)|*.svg|PDF-Dokumente (*.PDF)|*.pdf|");
    EXPECT_EQ(r.initialName, "VERSUCH.PNG");
    EXPECT_EQ(r.defaultExtension, "PNG");
}

// Whatever the reason for a refusal, the existing file keeps its bytes and the folder gains no
// entry.
TEST(SavePicture, RefusalsAreReportedAndLeaveTheTarget) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("ORDNER.PNG"));
    writeBytes(dir.file("ALT.PNG"), "alt");
    // Only the read bit stays, so the content can still be compared below while the file counts as
    // not writable.
    std::filesystem::permissions(dir.file("ALT.PNG"), std::filesystem::perms::owner_read);
    struct Case {
        const char* name;
        std::string path;
        bool withPlotter;
        std::string message;  ///< the last one shown
    };
    // A folder, a read-only file and a missing picture share this message; only the unknown
    // extension has its own.
    const auto cannot = [](const std::string& path) {
        return "Die Datei\n" + path + "\nkonnte nicht geschrieben werden.";
    };
    const std::vector<Case> cases = {
        {"an unknown extension", dir.file("bild.jpg"), true,
         "Die Datei\n" + dir.file("bild.jpg") + "\nhat keine der Endungen .png, .svg oder .pdf."},
        {"a folder", dir.file("ORDNER.PNG"), true, cannot(dir.file("ORDNER.PNG"))},
        {"a read-only file", dir.file("ALT.PNG"), true, cannot(dir.file("ALT.PNG"))},
        {"no picture", dir.file("neu.png"), false, cannot(dir.file("neu.png"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new application for each case, so no message or answer is left over from the case
        // before.
        TestApp t;
        PictureHost host;
        // Without a host there is no plotter to give a picture, which must end in a message and
        // not in an empty file.
        if (c.withPlotter) t.app.setWindowHost(&host);
        t.desktop.fileAnswers.push_back(c.path);
        dispatchCommand(t.app, CmdSavePicture);
        // Stops here when nothing was reported, since back() needs an element.
        ASSERT_FALSE(t.desktop.messages.empty());
        EXPECT_EQ(t.desktop.messages.back().text, c.message);
        EXPECT_EQ(readBytes(dir.file("ALT.PNG")), "alt");
        // The exact list also rules out a half-written or temporary file, and "neu.png" and
        // "bild.jpg" must not appear.
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"ALT.PNG", "ORDNER.PNG"}));
    }
}

}  // namespace
}  // namespace zepo
