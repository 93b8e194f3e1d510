// The editor and the plotter at whatever pixel ratio the screen has: ctest runs these at 1,
// 1.5 and 2 (QT_SCALE_FACTOR). Surfaces have the physical pixels, clicks land on the physical
// pixel under the pointer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "app/frame_window.h"
#include "diagram/plotter_mouse.h"
#include "diagram/plotter_window.h"
#include "diagram/qt_diagram_picture.h"
#include "platform/qt_canvas.h"
#include "support/qt_frame.h"
#include "support/qt_svg_tools.h"
#include "support/qt_text_recording_canvas.h"
#include "support/test_support.h"
#include "table/editor_layout.h"
#include "table/editor_painting.h"
#include "table/editor_window.h"

namespace zepo {
namespace {

class ScaledWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::startFrame(frame));
        editor = dynamic_cast<EditorSubWindow*>(frame.editorWindow())->editor();
        plotter = static_cast<PlotterWidget*>(frame.plotterWindow()->widget());
        ratio = surfaceRatio(*editor);
    }
    /// A physical pixel of a widget's surface as the logical point over its middle.
    QPoint logical(int x, int y) const {
        return QPoint(int(std::floor((x + 0.5) / ratio)), int(std::floor((y + 0.5) / ratio)));
    }

    test::TestApp t{false};
    FrameWindow frame{t.app};
    EditorWidget* editor = nullptr;
    PlotterWidget* plotter = nullptr;
    double ratio = 1;
};

TEST_F(ScaledWindows, TheEditorDrawsPhysicalPixelsAndTakesClicksOnThem) {
    EXPECT_EQ(ratio, clampPixelRatio(qApp->devicePixelRatio()));
    EXPECT_EQ(editor->surface().size(), physicalSize(editor->clientSize(), ratio));
    // Measured in the scaled font, in whole physical cells.
    QImage probe(1, 1, QImage::Format_RGB32);
    QtCanvas canvas(probe, screenDeviceSize(ratio), FontUnits::LogicalPixels);
    canvas.setFont(editorFont());
    const EditorView& v = t.app.editor;
    EXPECT_EQ(canvas.textWidth("0123456789"), 10 * v.cellWidth);
    EXPECT_EQ(v.client.width, 32 * v.cellWidth);

    // A click on row 3 of column A puts the cursor there, and its cell is inverted.
    const Rect cell = cellInterior(v, 3, 1);
    QTest::mouseClick(editor, Qt::LeftButton, {},
                      logical((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    EXPECT_EQ(v.cursorRow, 3);
    EXPECT_EQ(v.cursorColumn, 1);
    EXPECT_EQ(editor->surface().pixel(cell.right - 2, cell.top + 1), qRgb(0, 0, 0));
}

TEST_F(ScaledWindows, ThePlotterDrawsPhysicalPixelsAndReadsThePointerOnThem) {
    QApplication::processEvents();
    plotter->repaint();
    EXPECT_EQ(plotter->surface().size(), physicalSize(plotter->size(), ratio));
    const DiagramState& m = plotter->mapping();
    // The diagram fills the physical surface below the status line.
    EXPECT_EQ(m.plotLeft, plotter->surface().width() / 6);
    const int top = toPhysical(t.app.frame.menuBarHeight, ratio);
    EXPECT_EQ(m.plotTop, top + (plotter->surface().height() - top) / 7);

    QTest::mouseMove(plotter, logical(m.plotLeft + 2, m.plotTop + m.plotHeight / 2));
    EXPECT_EQ(plotter->cursor().shape(), Qt::CrossCursor);
    QTest::mouseMove(plotter, logical(m.plotLeft - 3, m.plotTop + m.plotHeight / 2));
    EXPECT_EQ(plotter->cursor().shape(), Qt::ArrowCursor);

    // A click on the last marker moves the editor to its row.
    const int row = 99;
    const double x = row + 1;
    QTest::mouseClick(plotter, Qt::LeftButton, {}, logical(toPixelX(m, x), toPixelY(m, x * x)));
    EXPECT_EQ(t.app.editor.currentRow, row);
}

// A whole diagram goes straight to the screen; the surface drawn later for the next partial
// paint has the same pixels, and a window over part of the plotter keeps its own.
TEST_F(ScaledWindows, ThePlotterDrawnOnTheScreenIsItsSurfaceAndLeavesAWindowOverItAlone) {
    QMdiSubWindow* plotterWindow = frame.plotterWindow();
    QMdiSubWindow* editorWindow = frame.editorWindow();
    const QRect p = plotterWindow->geometry();
    const int top = t.app.frame.menuBarHeight;  // the status line, a window of its own
    // Where the plotter does not start on a whole physical pixel, Qt places its surface.
    const QPointF origin = QPointF(plotter->mapTo(plotter->window(), QPoint())) * ratio;
    const bool whole = origin == QPointF(std::floor(origin.x()), std::floor(origin.y()));
    const auto sameBelowTheStatusLine = [&](int logicalWidth) {
        if (!whole) return true;
        const QRect part(0, top, logicalWidth, plotter->height() - top);
        const QImage shown = test::onScreen(*plotter, part).convertToFormat(QImage::Format_RGB32);
        const QImage drawn =
            plotter->surface()
                .copy(QRect(0, toPhysical(top, ratio), shown.width(), shown.height()))
                .convertToFormat(QImage::Format_RGB32);
        return !shown.isNull() && shown == drawn;
    };
    editorWindow->setGeometry(p.right() + 5, p.top(), 100, 100);  // beside it
    QApplication::processEvents();
    plotter->repaint();
    EXPECT_TRUE(sameBelowTheStatusLine(plotter->width()));

    // Over its right half from top to bottom (the plotter shows one rectangle), then over a
    // corner (it shows two).
    for (const QRect over : {QRect(p.center().x(), p.top() - 10, p.width(), p.height() + 20),
                             QRect(p.center().x(), p.center().y(), p.width(), p.height())}) {
        editorWindow->setGeometry(over);
        editorWindow->raise();
        QApplication::processEvents();
        EditorWidget& e = *editor;
        const QImage editorBefore = test::onScreen(e, e.rect());
        t.app.diagram.colours.Punkte = t.app.diagram.colours.Punkte ^ 0xFFFFFF;
        plotter->redraw();
        QApplication::processEvents();
        EXPECT_EQ(test::onScreen(e, e.rect()), editorBefore);
        const int uncovered = plotter->mapFrom(plotterWindow->parentWidget(), over.topLeft()).x();
        EXPECT_TRUE(sameBelowTheStatusLine(uncovered));
    }
}

TEST_F(ScaledWindows, TheVectorPictureHasThePlottersTextsAndMarkers) {
    t.app.diagram.colours.Punkte = 0x0000FF;  // red markers among black lines
    QApplication::processEvents();
    plotter->repaint();
    // The plotter's texts, drawn again as its paint draws them.
    QImage image(plotter->surface().size(), QImage::Format_RGB32);
    test::TextRecordingCanvas canvas(image, screenDeviceSize(ratio));
    paintDiagramWindow(t.app, canvas, image.width(), image.height(),
                       toPhysical(t.app.frame.menuBarHeight, ratio));
    ASSERT_GE(canvas.texts.size(), 10u);
    // Its units are logical pixels: the same axis divisions, whatever the ratio.
    const QByteArray svg = diagramPicture(t.app, PictureFormat::Svg, plotter->size(), ratio);
    EXPECT_EQ(std::size_t(svg.count("</text>")), canvas.texts.size());
    for (const std::string& text : canvas.texts)
        EXPECT_TRUE(svg.contains((">" + text + "</text>").c_str())) << text;

    // Drawn at the plotter's resolution, its markers are about as large as the plotter's.
    const std::optional<QImage> rasterised = test::rasteriseSvg(svg, plotter->surface().size());
    if (!rasterised) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const QImage& drawn = *rasterised;
    ASSERT_EQ(drawn.size(), plotter->surface().size());
    auto red = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() > 200 && c.red() - std::max(c.green(), c.blue()) > 60;
            }
        return n;
    };
    const int onScreen = red(plotter->surface());
    ASSERT_GT(onScreen, 100);
    // The picture's lines are one unit wide, so ratio pixels here: the red grows with the
    // ratio; markers of twice the size come to twice that.
    EXPECT_GE(red(drawn), 0.8 * onScreen);
    EXPECT_LE(red(drawn), 1.5 * ratio * onScreen);
}

}  // namespace
}  // namespace zepo
