// The SVG generator writes no clip paths: the painter canvas cuts its lines itself there.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include "platform/qt_painter_canvas.h"

namespace zepo {
namespace {

TEST(PainterCanvasOnSvg, LinesStopAtTheClip) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(200, 100));
    svg.setViewBox(QRect(0, 0, 200, 100));
    {
        // The inner block ends the painter before bytes is read, because the generator completes
        // the document only when painting ends.
        QPainter painter(&svg);
        QtPainterCanvas canvas(painter, DeviceSize{200, 100, 53, 26});
        canvas.setPen(0);
        canvas.setClipRect(Rect{50, 20, 150, 80});
        // Three lines as pairs of points, each starting and ending outside the clip, so both ends
        // have to be cut. The diagonal from (10, 10) to (190, 90) enters at x = 50, y about 27.8,
        // and leaves at x = 150, y about 72.2.
        const Point across[] = {{0, 50}, {199, 50}, {100, 0}, {100, 99}, {10, 10}, {190, 90}};
        canvas.polyline(std::span<const Point>(across, 2));
        canvas.polyline(std::span<const Point>(across + 2, 2));
        canvas.polyline(std::span<const Point>(across + 4, 2));
        const Point outside[] = {{0, 0}, {40, 0}, {40, 10}};
        canvas.polyline(outside);
        const Point dot[] = {{10, 95}, {11, 96}};
        canvas.polyline(dot);
        canvas.clearClip();
        const Point after[] = {{0, 99}, {199, 99}};
        canvas.polyline(after);
    }
    QSvgRenderer renderer(bytes);
    ASSERT_TRUE(renderer.isValid());
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, 200, 100));
    }
    int inside = 0, outsideInk = 0;
    // Row 99 is left out because the line drawn after clearClip lies there.
    for (int y = 0; y < 99; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool ink = qGray(image.pixel(x, y)) < 200;
            const bool within = x >= 49 && x <= 150 && y >= 19 && y <= 80;  // a pixel of slack
            (within ? inside : outsideInk) += ink;
        }
    EXPECT_EQ(outsideInk, 0);
    // The cut lines cover about 100, 60 and 100 pixels and share the point (100, 50), so losing
    // one of them drops the count below 250.
    EXPECT_GT(inside, 250);  // the three lines across the clip are there
    EXPECT_LT(qGray(image.pixel(100, 99)), 200) << "the clip has been removed";
}

}  // namespace
}  // namespace zepo
