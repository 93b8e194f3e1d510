// "zepo --render": the diagram of a data file as PNG, SVG or PDF, without a display and beside
// a running ZEPO, drawn as the plotter draws it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "app/frame_window.h"
#include "app/qt_render_command.h"
#include "diagram/plotter_mouse.h"
#include "diagram/plotter_window.h"
#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "platform/qt_canvas.h"
#include "platform/text_encoding.h"
#include "state/app_state.h"
#include "support/qt_svg_tools.h"
#include "support/qt_text_recording_canvas.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// The start-up measurements, pictures and messages below are checked against this one data file,
// so the picture tests here depend on its contents: its title, its axis captions and its forty red
// markers.
const std::string kData = std::string(ZEPO_FIXTURES_DIR) + "/files/render/fallversuch.txt";

/// No display at all, and a platform that would need one: only the forced offscreen platform
/// lets the program start.
QProcessEnvironment withoutDisplay(const QString& lock) {
    // The rest of the user's environment is kept; only the display settings and the lock change.
    // The lock path decides which instance the run stands beside: the first test passes the one a
    // live ZEPO holds, others pass a path in their own temporary folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("ZEPO_INSTANCE_LOCK", lock);
    return env;
}

// The defaults describe a run that did not end normally: -1 is no success, and the error text
// stays empty, so a test that expects exit code 0 fails on it.
struct ProgramRun {
    int exitCode = -1;
    QString errors;
};

// Runs the real binary and blocks until it ends, for at most 20 seconds. The arguments go over as
// a list without a shell, so a path with blanks stays one argument.
ProgramRun runZepo(const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(ZEPO_BINARY_PATH, args);
    ProgramRun run;
    // waitForFinished() is also false when the program could not be started, and a crash shows in
    // exitStatus(), so all of these return the default ProgramRun. After the kill the second wait
    // collects the process before p is destroyed.
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished(5000);
        return run;
    }
    run.exitCode = p.exitCode();
    run.errors = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// Counts the positions at which two images differ in colour. Sizes that differ give -1, which
// fails a comparison with 0 just as a wrong pixel does; a picture that could not be loaded has
// size 0x0 and so gives -1 against a real surface. Two null images would give 0.
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    // Both sides go to one format without alpha, so that the storage format of the loaded PNG does
    // not count as a difference.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            n += x.pixel(col, row) != y.pixel(col, row);
    return n;
}

// A second process renders while the first holds the instance lock, and its PNG is held against
// the surface of a plotter living in this test's own process. The order matters: the lock must be
// written before it is read for the later comparison, and the surface must exist before its size
// can be passed to --size.
TEST(RenderCommand, PngEqualsThePlotterSurfaceWithoutDisplayBesideARunningZepo) {
    QTemporaryDir dir;
    const QString lock = dir.filePath("zepo.lock");
    QProcess first;
    QProcessEnvironment firstEnv = QProcessEnvironment::systemEnvironment();
    firstEnv.insert("QT_QPA_PLATFORM", "offscreen");
    firstEnv.insert("ZEPO_INSTANCE_LOCK", lock);
    firstEnv.insert("XDG_STATE_HOME", dir.filePath("state"));  // never the user's journal
    first.setProcessEnvironment(firstEnv);
    first.start(ZEPO_BINARY_PATH, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // The lock file is created first and written after: wait for its contents.
    QDeadlineTimer deadline(20000);
    // waitForFinished(20) serves as a pause of up to 20 ms between looks at the file. A fresh
    // QFileInfo is made each time because a kept one may answer with a cached size.
    while (QFileInfo(lock).size() == 0 && !deadline.hasExpired())
        first.waitForFinished(20);
    ASSERT_GT(QFileInfo(lock).size(), 0);
    const std::string lockBefore = readBytes(lock.toStdString());

    // The plotter of a frame in this process, after "Laden ..." of the same file.
    test::TestApp t{false};
    auto frame = std::make_unique<FrameWindow>(t.app);
    ASSERT_TRUE(frame->create());
    frame->resize(1000, 700);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    frame->command(CmdStartUp);
    ASSERT_TRUE(loadDataFile(t.app, kData));
    auto* plotter = static_cast<PlotterWidget*>(frame->plotterWindow()->widget());
    QApplication::processEvents();
    // Events posted by the loading are handled first; the repaint then runs at once, before the
    // surface is taken.
    plotter->repaint();
    const QImage surface = plotter->surface();
    ASSERT_GT(surface.width(), 100);

    const QString out = dir.filePath("bild.png");
    // The picture is asked for in exactly the surface's pixels, for instance "900x600" for a
    // surface 900 wide and 600 high. With another size the pixel comparison could only give -1.
    const QString size = QString("%1x%2").arg(surface.width()).arg(surface.height());
    const ProgramRun run = runZepo({"--render", QString::fromStdString(kData), out, "--size", size},
                                   withoutDisplay(lock));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage png(out);
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), surface.size());
    EXPECT_EQ(differingPixels(png, surface), 0);

    // A desktop's scaling in the environment does not reach the picture.
    QProcessEnvironment scaled = withoutDisplay(lock);
    // Were one of these settings applied, the picture would have another size or other glyphs, and
    // the comparison with the unscaled surface below would not be 0.
    scaled.insert("QT_SCALE_FACTOR", "2");
    scaled.insert("QT_SCREEN_SCALE_FACTORS", "1.5");
    scaled.insert("QT_FONT_DPI", "144");
    const QString scaledOut = dir.filePath("skaliert.png");
    EXPECT_EQ(
        runZepo({"--render", QString::fromStdString(kData), scaledOut, "--size", size}, scaled)
            .exitCode,
        0);
    EXPECT_EQ(differingPixels(QImage(scaledOut), surface), 0);

    // The first ZEPO still runs and holds its lock, untouched.
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(readBytes(lock.toStdString()), lockBefore);
    // The process is ended and collected here because its lock and its state lie in the temporary
    // folder, which is removed when the test returns.
    first.kill();
    first.waitForFinished(10000);
}

using test::TextRecordingCanvas;

/// A pixel of the markers' red, or of its blend with the white page where a viewer smooths
/// the edges of a line.
bool isRed(const QColor& c) {
    // Pure red (255,0,0) passes, and so does its even blend with white, (255,128,128), with a lead
    // of 127. A faint edge such as (255,200,200) leads by just 55 and fails, as do white and grey,
    // whose lead is 0.
    return c.red() > 200 && c.red() - std::max(c.green(), c.blue()) > 60;
}

// The limit is an average below 128 per channel: grey 127 sums to 381 and passes, grey 128 sums to
// 384 and fails. Pure red sums to 255, so solid markers count as dark too.
bool isDark(const QColor& c) {
    return c.red() + c.green() + c.blue() < 384;
}

/// Not white: also the light edge pixels of smoothed glyphs.
bool isInked(const QColor& c) {
    // The limit is an average below 230: grey 229 sums to 687 and passes, grey 230 sums to 690 and
    // fails.
    return c.red() + c.green() + c.blue() < 690;
}

using PixelTest = bool (*)(const QColor&);

/// The pixels of an image that pass the test: by default the red ones (the markers of the
/// fixture's profile).
std::vector<QPoint> redPixels(const QImage& image, PixelTest test = isRed) {
    std::vector<QPoint> red;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y))) red.emplace_back(x, y);
    return red;
}

/// How many pixels of from have no pixel of to that passes the test within one pixel.
int unmatched(const std::vector<QPoint>& from, const QImage& to, PixelTest test = isRed) {
    // Looks at the three by three pixels around each point, so a shift of one pixel in either
    // direction is forgiven and one of two is not. An empty list gives 0, which is why the callers
    // first assert a least number of points. One call finds marks that are missing in the other
    // image; the call with the images exchanged finds marks that are too many.
    int n = 0;
    for (const QPoint& p : from) {
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                // Points on the image's border have neighbours outside it, which must not be read.
                found = to.rect().contains(q) && test(to.pixelColor(q));
            }
        n += !found;
    }
    return n;
}

std::string withoutBlanks(std::string s) {
    // The text taken from a PDF may be broken into lines and pages at other places than the
    // drawing's strings. With the blanks gone on both sides, "Freier Fall" is sought as
    // "FreierFall". The bytes removed are ASCII and do not occur inside a longer UTF-8 character,
    // so umlauts stay whole.
    std::erase_if(
        s, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; });
    return s;
}

// Before each test the fixture file is rendered as PNG, SVG and PDF at 800 by 500, within this
// process. The same diagram is then painted once more on a canvas that records its strings, so the
// tests can compare the formats with each other and with those strings.
class VectorPictures : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* ext : {"png", "svg", "pdf"}) {
            std::ostringstream err;
            const RenderRequest request{kData, dir.file(std::string("bild.") + ext), {800, 500}};
            ASSERT_EQ(renderDiagramFile(request, err), 0) << err.str();
        }
        // The texts the same drawing writes.
        test::TestApp t;
        // There is no frame window here to fill in the height, so it is set by hand, and the same
        // value is handed to the painting below.
        t.app.frame.menuBarHeight = static_cast<int16_t>(frameMenuBarHeight());
        ASSERT_TRUE(loadDataFile(t.app, kData));
        // The size must agree with that of the three requests above, for the recorded texts to
        // belong to the same layout.
        QImage image(800, 500, QImage::Format_RGB32);
        TextRecordingCanvas canvas(image, screenDeviceSize());
        paintDiagramWindow(t.app, canvas, 800, 500, t.app.frame.menuBarHeight);
        texts = canvas.texts;
    }

    TempDir dir;
    std::vector<std::string> texts;
};

TEST_F(VectorPictures, TextsStayText) {
    for (const char* wanted : {"Freier Fall", "Zeit t in s", "Weg s in m", "Klasse 10b", "O,5"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
    // Guards the loops below, which would pass without checking anything if no text had been
    // recorded.
    ASSERT_GE(texts.size(), 15u);

    QFile svgFile(QString::fromStdString(dir.file("bild.svg")));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svgFile);
    std::vector<std::string> svgTexts;
    // readElementText() accepts plain character data; a child element inside a text element raises
    // a reader error, which the assertion after the loop reports. Each string must therefore stand
    // whole in one element.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            svgTexts.push_back(xml.readElementText().toStdString());
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    for (const std::string& text : texts)
        EXPECT_NE(std::find(svgTexts.begin(), svgTexts.end(), text), svgTexts.end())
            << "SVG lacks " << text;

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The SVG half has been checked by now; just the PDF half depends on the tool.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess p;
    p.start(pdftotext, {QString::fromStdString(dir.file("bild.pdf")), "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const std::string pdfText =
        withoutBlanks(QString::fromUtf8(p.readAllStandardOutput()).toStdString());
    for (const std::string& text : texts)
        EXPECT_NE(pdfText.find(withoutBlanks(text)), std::string::npos) << "PDF lacks " << text;
}

TEST_F(VectorPictures, MarkersWhereThePngHasThem) {
    const QImage png(QString::fromStdString(dir.file("bild.png")));
    const std::vector<QPoint> pngRed = redPixels(png);
    // That is 320 pixels, at least eight for each marker on average.
    ASSERT_GT(pngRed.size(), 40u * 8);  // forty diamonds

    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    QProcess p;
    // A PDF measures in points of 1/72 inch, so 96 dots per inch turn a page of 600 by 375 points
    // into 800 by 500 pixels, the size of the PNG. Smoothing is off to keep the edges in full
    // colour. With -singlefile the name gets no page number, hence "pdf.png" below.
    p.start(pdftoppm, {"-r", "96", "-aa", "no", "-aaVector", "no", "-png", "-singlefile",
                       QString::fromStdString(dir.file("bild.pdf")),
                       QString::fromStdString(dir.file("pdf"))});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QImage pdfImage(QString::fromStdString(dir.file("pdf.png")));
    ASSERT_EQ(pdfImage.size(), png.size());
    EXPECT_EQ(unmatched(pngRed, pdfImage), 0);
    EXPECT_EQ(unmatched(redPixels(pdfImage), png), 0);
}

TEST_F(VectorPictures, SvgIsWellFormedAndHasTheMarkersWhereThePngHasThem) {
    const QImage png(QString::fromStdString(dir.file("bild.png")));
    const std::vector<QPoint> pngRed = redPixels(png);
    ASSERT_GT(pngRed.size(), 40u * 8);
    const QByteArray svg = QByteArray::fromStdString(readBytes(dir.file("bild.svg")));
    // Well-formedness is judged when the helper returns a result; an empty string in it means no
    // complaint.
    if (const std::optional<QString> complaint = test::xmlComplaint(svg)) {
        EXPECT_TRUE(complaint->isEmpty()) << complaint->toStdString();
    }
    QString error;
    const std::optional<QImage> svgImage = test::rasteriseSvg(svg, png.size(), &error);
    if (!svgImage) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    ASSERT_EQ(svgImage->size(), png.size()) << error.toStdString();
    // Both directions are needed: the first finds markers the SVG lacks, the second finds red it
    // has in excess.
    EXPECT_EQ(unmatched(pngRed, *svgImage), 0);
    EXPECT_EQ(unmatched(redPixels(*svgImage), png), 0);
    // The frame, the grid and the texts too: the same layout. The viewer smooths its glyphs,
    // so the thin strokes of the PNG's texts may come out light there.
    const std::vector<QPoint> pngDark = redPixels(png, isDark);
    ASSERT_GT(pngDark.size(), 2000u);
    // The two directions use different limits. A dark PNG pixel is content with an inked one, so a
    // stroke smoothed to grey 200 (sum 600) still matches. Backwards, a dark SVG pixel needs a
    // dark one in the PNG, so nothing heavy may be drawn where the PNG is light.
    EXPECT_EQ(unmatched(pngDark, *svgImage, isInked), 0);
    EXPECT_EQ(unmatched(redPixels(*svgImage, isDark), png, isDark), 0);
}

// Each case must return the failure code with exactly its message, and the folder must afterwards
// hold the three entries made here and no others.
TEST(RenderCommand, FailuresSayWhyAndLeaveTheTargetAlone) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("ordner.png"));
    writeBytes(dir.file("alt.png"), "alt");
    std::filesystem::permissions(dir.file("alt.png"), std::filesystem::perms::owner_read);
    writeBytes(dir.file("text.txt"), "Nur Text\r\nkeine Zahlen\r\n");
    struct Case {
        const char* name;
        std::string input, output;
        RenderSize size;
        std::string message;
    };
    const std::string out = dir.file("neu.png");
    // An empty size takes the default of RenderSize. Each case has one thing wrong, so the message
    // shows which check refused it.
    const std::vector<Case> cases = {
        {"a missing input",
         dir.file("fehlt.txt"),
         out,
         {},
         unreadableInputMessage(dir.file("fehlt.txt"))},
        {"a folder as input", dir.path(), out, {}, unreadableInputMessage(dir.path())},
        {"no data", dir.file("text.txt"), out, {}, noDataMessage(dir.file("text.txt"))},
        {"a folder as output",
         kData,
         dir.file("ordner.png"),
         {},
         unwritableOutputMessage(dir.file("ordner.png"))},
        {"a read-only output",
         kData,
         dir.file("alt.png"),
         {},
         unwritableOutputMessage(dir.file("alt.png"))},
        {"a missing folder",
         kData,
         dir.file("fehlt/neu.svg"),
         {},
         unwritableOutputMessage(dir.file("fehlt/neu.svg"))},
        {"an unknown format",
         kData,
         dir.file("neu.gif"),
         {},
         unknownFormatMessage(dir.file("neu.gif"))},
        {"a zero size", kData, out, {0, 800}, badSizeMessage("0x800")},
        {"a negative size", kData, out, {-5, 10}, badSizeMessage("-5x10")},
        {"a huge size", kData, out, {100000, 100000}, badSizeMessage("100000x100000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream err;
        EXPECT_EQ(renderDiagramFile({c.input, c.output, c.size}, err), kRenderFailed);
        EXPECT_EQ(err.str(), c.message);
        // Checked after each case, so a half-written picture or a temporary file is blamed on the
        // case that left it.
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"alt.png", "ordner.png", "text.txt"}));
        EXPECT_EQ(readBytes(dir.file("alt.png")), "alt");
    }
}

// Separates notices from failures: the first two files are loaded with a remark and still give a
// picture, while the third gives the loader's message followed by the one for missing data, and no
// picture.
TEST(RenderCommand, WhatTheWindowWouldTellGoesToStandardError) {
    TempDir dir;
    // A companion profile that is a folder; a file of more rows than the table holds; a CSV
    // file whose cell is no number.
    writeBytes(dir.file("ordner.txt"), "1 1\n2 4\n");
    std::filesystem::create_directory(dir.file("ordner.ZEP"));
    std::string many;
    // Rows run from "1 1" to "1500 0". The message expected below counts all 1500 and names the
    // 1000 that were taken.
    for (int i = 1; i <= 1500; ++i)
        many += std::to_string(i) + " " + std::to_string(i % 10) + "\n";
    writeBytes(dir.file("viele.txt"), many);
    writeBytes(dir.file("falsch.csv"), "t;U\n1;2\n2;zwei\n");
    struct Case {
        const char* name;
        std::string input;
        int exitCode;
        std::string errors;
    };
    const std::vector<Case> cases = {
        {"a profile that is a folder", dir.file("ordner.txt"), 0,
         "zepo: Die Datei " + dir.file("ordner.ZEP") + " ist keine gewöhnliche Datei.\n"},
        {"rows left out", dir.file("viele.txt"), 0,
         "zepo: Die Datei enthält 1500 Zeilen mit Werten; die Tabelle hat nur die ersten 1000 "
         "aufgenommen.\n"},
        {"a cell that is no number", dir.file("falsch.csv"), kRenderFailed,
         "zepo: Die Datei " + dir.file("falsch.csv") +
             " wurde nicht geladen: Zeile 3, Spalte A: »zwei« ist keine Zahl.\n" +
             noDataMessage(dir.file("falsch.csv"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream err;
        EXPECT_EQ(renderDiagramFile({c.input, dir.file("bild.png"), {400, 300}}, err), c.exitCode);
        EXPECT_EQ(err.str(), c.errors);
        EXPECT_EQ(std::filesystem::exists(dir.file("bild.png")), c.exitCode == 0);
        // Without this the next case could find the picture of the one before. Removing a file
        // that does not exist is no error.
        std::filesystem::remove(dir.file("bild.png"));
    }
}

// Qt by itself writes a warning to standard error when it looks for a runtime folder and
// XDG_RUNTIME_DIR is not set. The exact comparison with an empty string catches that and any other
// stray output.
TEST(RenderCommand, NoQtWarningsWithoutASession) {
    TempDir dir;
    QProcessEnvironment env = withoutDisplay(QString::fromStdString(dir.file("zepo.lock")));
    env.remove("XDG_RUNTIME_DIR");
    const QString out = QString::fromStdString(dir.file("b.png"));
    const ProgramRun run = runZepo({"--render", QString::fromStdString(kData), out}, env);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors.toStdString(), "");
    EXPECT_TRUE(QFileInfo::exists(out));
}

// Polish and Greek letters together with the euro sign and "ß" do not fit in one single-byte code
// page. If a name lost a character on its way, the input would not be found or the picture would
// not be at the name it is read from.
TEST(RenderCommand, NamesOutsideTheCodePageReachTheFileSystemWhole) {
    TempDir dir;
    writeBytes(dir.file("Łódź Meßwerte.txt"), readBytes(kData));
    const QString lock = QString::fromStdString(dir.file("zepo.lock"));
    const QString out = QString::fromStdString(dir.file("Δέλτα €.png"));
    const ProgramRun run =
        runZepo({"--render", QString::fromStdString(dir.file("Łódź Meßwerte.txt")), out},
                withoutDisplay(lock));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(QImage(out).isNull());
}

TEST(RenderCommand, TheProgramExitsWithTwoOnBadArguments) {
    TempDir dir;
    const QString lock = QString::fromStdString(dir.file("zepo.lock"));
    struct Case {
        const char* name;
        QStringList args;
        QString message;
    };
    const QString out = QString::fromStdString(dir.file("b.png"));
    const std::vector<Case> cases = {
        {"a huge size",
         {"--render", QString::fromStdString(kData), out, "--size", "100000x100000"},
         QString::fromStdString(badSizeMessage("100000x100000"))},
        {"no output",
         {"--render", QString::fromStdString(kData)},
         QString::fromStdString(renderUsageMessage())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runZepo(c.args, withoutDisplay(lock));
        EXPECT_EQ(run.exitCode, kRenderFailed);
        // Compares the end of the output, so lines printed earlier by the program or by Qt do not
        // matter here.
        EXPECT_TRUE(run.errors.endsWith(c.message)) << run.errors.toStdString();
        // The lock path lies in this folder as well, so an empty folder means that neither a
        // picture nor a lock file was left.
        EXPECT_TRUE(dir.names().empty());
    }
}

// The output may reach the input under another name, so comparing the two strings is not enough: a
// link has to be recognised by the file behind it. The input's companion profile is protected in
// the same way.
TEST(RenderCommand, AnOutputThatIsTheInputOrItsProfileIsRefused) {
    TempDir dir;
    const std::string data = readBytes(kData);
    writeBytes(dir.file("daten.png"), data);
    writeBytes(dir.file("daten.svg"), data);
    writeBytes(dir.file("messung.txt"), data);
    writeBytes(dir.file("messung.ZEP"), "[GRAF]\r\n");
    std::filesystem::create_symlink(dir.file("messung.txt"), dir.file("link.png"));
    std::filesystem::create_hard_link(dir.file("messung.txt"), dir.file("hart.pdf"));
    std::filesystem::create_symlink(dir.file("messung.ZEP"), dir.file("profil.png"));
    const QString lock = QString::fromStdString(dir.file("zepo.lock"));
    struct Case {
        const char* name;
        QString input, output;
    };
    const std::vector<Case> cases = {
        {"the same name", "daten.png", "daten.png"},
        {"the same file through ./", "daten.svg", "./daten.svg"},
        {"a symlink to the input", "messung.txt", "link.png"},
        {"a hard link to the input", "messung.txt", "hart.pdf"},
        {"a symlink to the input's profile", "messung.txt", "profil.png"},
    };
    const std::vector<std::string> before = dir.names();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess p;
        p.setProcessEnvironment(withoutDisplay(lock));
        // The names in the table are relative, so the program must start in the folder that holds
        // them. This is also what makes "daten.svg" and "./daten.svg" two spellings of one file.
        p.setWorkingDirectory(QString::fromStdString(dir.path()));
        p.start(ZEPO_BINARY_PATH, {"--render", c.input, c.output});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), kRenderFailed);
        const QString errors = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(
            errors.endsWith(QString::fromStdString(outputIsInputMessage(c.output.toStdString()))))
            << errors.toStdString();
        EXPECT_EQ(dir.names(), before);
        // Reads the files behind the links: a picture written through link.png or hart.pdf would
        // show up as changed contents of messung.txt, though the list of names stayed the same.
        for (const char* name : {"daten.png", "daten.svg", "messung.txt"})
            EXPECT_EQ(readBytes(dir.file(name)), data) << name;
        EXPECT_EQ(readBytes(dir.file("messung.ZEP")), "[GRAF]\r\n");
    }
}

}  // namespace
}  // namespace zepo
