// "Bild sichern ...": the plotter's diagram drawn afresh as PNG, SVG or PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstring>
#include <memory>
#include <string>

#include "app/command_dispatch.h"
#include "app/frame_window.h"
#include "diagram/plotter_window.h"
#include "diagram/qt_diagram_picture.h"
#include "files/temp_dir.h"
#include "state/app_state.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::readBytes;
using test::TempDir;

// A shown frame of 1000 x 700 with the start-up command run, so that the plotter has a real size
// and a painted surface before a test saves a picture.
class SavePictureTest : public ::testing::Test {
protected:
    // The title is set after CmdStartUp, and the repaint comes last, so that surface() already
    // shows "Parabel" when a test compares with it. The wait is checked with EXPECT because ASSERT
    // returns from its function, which a constructor does not allow.
    SavePictureTest() {
        frame = std::make_unique<FrameWindow>(app);
        frame->create();
        frame->resize(1000, 700);
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->command(CmdStartUp);
        app.diagram.Titel = "Parabel";
        QApplication::processEvents();
        plotter()->repaint();
    }
    PlotterWidget* plotter() const {
        return static_cast<PlotterWidget*>(frame->plotterWindow()->widget());
    }

    // The order counts: app refers into t and the frame is built on app, so the frame, declared
    // last, is destroyed first.
    test::TestApp t{false};
    AppState& app = t.app;
    std::unique_ptr<FrameWindow> frame;
};

TEST_F(SavePictureTest, PngIsThePlotterSurfaceAndSvgKeepsTheTexts) {
    TempDir dir;
    // The answers are queued in the order of the three commands below, and the names differ by
    // their extension.
    t.desktop.fileAnswers.push_back(dir.file("BILD.PNG"));
    t.desktop.fileAnswers.push_back(dir.file("BILD.SVG"));
    t.desktop.fileAnswers.push_back(dir.file("BILD.PDF"));
    frame->command(CmdSavePicture);
    frame->command(CmdSavePicture);
    frame->command(CmdSavePicture);
    EXPECT_TRUE(t.desktop.messages.empty());

    const QImage png(QString::fromStdString(dir.file("BILD.PNG")));
    const QImage surface = plotter()->surface();
    ASSERT_EQ(png.size(), surface.size());
    // QImage equality compares the format too, hence the conversion before the pixels are
    // compared.
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), surface);

    const std::string svg = readBytes(dir.file("BILD.SVG"));
    // The texts must stay text elements in the SVG; drawn as outlines they would not be found
    // here.
    EXPECT_NE(svg.find(">Parabel</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Die X-Achse</text>"), std::string::npos);
    EXPECT_NE(svg.find(QString("viewBox=\"0 0 %1 %2\"")
                           .arg(surface.width())
                           .arg(surface.height())
                           .toStdString()),
              std::string::npos);
    EXPECT_EQ(readBytes(dir.file("BILD.PDF")).substr(0, 5), "%PDF-");
}

TEST_F(SavePictureTest, APictureLeavesThePlottersMappingAndScalesWithThePixelRatio) {
    const QSize size = plotter()->size();
    const DiagramState before = app.diagramState;
    const QByteArray bytes = diagramPicture(app, PictureFormat::Png, size, 2.0);
    // A byte comparison of the stored point pixels: drawing at ratio 2 must leave the plotter's
    // own mapping untouched.
    EXPECT_EQ(
        std::memcmp(&before.pointPixels, &app.diagramState.pointPixels, sizeof before.pointPixels),
        0);
    EXPECT_EQ(app.diagramState.plotWidth, before.plotWidth);
    QImage sharp;
    ASSERT_TRUE(sharp.loadFromData(bytes, "PNG"));
    EXPECT_EQ(sharp.size(), size * 2);
    // The layout grows with the ratio: the frame of the plot area lies at twice the place.
    const QImage plain = plotter()->surface();
    // Both probes hit the left frame line, 5 rows below the top corner in the plain picture and 10
    // in the sharp one.
    const int left = before.plotLeft, top = before.plotTop;
    EXPECT_EQ(plain.pixel(left, top + 5), qRgb(0, 0, 0));
    EXPECT_EQ(sharp.pixel(2 * left, 2 * top + 10), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace zepo
