/*
 * Turns the diagram into the bytes of a PNG, SVG or PDF by giving paintDiagramWindow a different
 * canvas for each format. diagramPicture chooses the path: PNG goes through an off-screen image in
 * physical pixels, while SVG and PDF share paintVector and work in logical units. Painting may
 * change app.diagramState, so diagramPicture copies it beforehand and puts it back at the end. A
 * step that fails hands back a null image or an empty array, with no other report.
 */
#include "diagram/qt_diagram_picture.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#ifdef ZEPO_SVG_EXPORT
#include <QSvgGenerator>
#endif

#include "diagram/plotter_mouse.h"
#include "platform/qt_canvas.h"
#include "platform/qt_painter_canvas.h"
#include "state/app_state.h"

namespace zepo {
namespace {

/// The vector pictures' units per inch: one unit is one pixel of a common screen.
constexpr int kVectorResolution = 96;

QByteArray encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return bytes;
}

void paintVector(AppState& app, QPainter& painter, QSize size) {
    // One unit is one logical pixel, whatever the screen's pixel ratio.
    QtPainterCanvas canvas(painter, screenDeviceSize(1.0));
    paintDiagramWindow(app, canvas, size.width(), size.height(), app.frame.menuBarHeight);
}

QByteArray drawSvg([[maybe_unused]] AppState& app, [[maybe_unused]] QSize size) {
#ifndef ZEPO_SVG_EXPORT
    return {};
#else
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kVectorResolution);
    svg.setTitle("ZEPO");
    QPainter painter;
    if (!painter.begin(&svg)) return {};
    paintVector(app, painter, size);
    // The generator completes its output only at end(), so bytes must not be returned before it.
    if (!painter.end()) return {};
    return bytes;
#endif
}

QByteArray drawPdf(AppState& app, QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator("ZEPO");
    pdf.setTitle("ZEPO");
    pdf.setResolution(kVectorResolution);
    // PDF pages are measured in points, 72 to the inch: 960 by 480 units become 720 by 360 points,
    // which the painter sees as 960 by 480 again at 96 units per inch.
    const QSizeF points(size.width() * 72.0 / kVectorResolution,
                        size.height() * 72.0 / kVectorResolution);
    // ExactMatch keeps a size close to a standard paper format from being replaced by it. Size and
    // margins are set before begin() so that the first page already has them.
    pdf.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf)) return {};
    paintVector(app, painter, size);
    if (!painter.end()) return {};
    return bytes;
}

}  // namespace

QImage drawDiagramImage(AppState& app, QSize size, const DeviceSize& device, double stripScale) {
    // An empty size still gets one pixel, so a null image means that it could not be allocated.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    QtCanvas canvas(image, device);
    const int strip = toPhysical(app.frame.menuBarHeight, stripScale);
    paintDiagramWindow(app, canvas, image.width(), image.height(), strip);
    return image;
}

QByteArray diagramPicture(AppState& app, PictureFormat format, QSize size,
                          double devicePixelRatio) {
    if (size.width() <= 0 || size.height() <= 0) return {};
    const DiagramState kept = app.diagramState;
    QByteArray bytes;
    switch (format) {
        case PictureFormat::Png: {
            // The plotter's own picture: its surface at the screen's pixel ratio.
            const double ratio = clampPixelRatio(devicePixelRatio);
            const QImage image =
                drawDiagramImage(app, physicalSize(size, ratio), screenDeviceSize(ratio), ratio);
            if (!image.isNull()) bytes = encodePng(image);
            break;
        }
        case PictureFormat::Svg:
            bytes = drawSvg(app, size);
            break;
        case PictureFormat::Pdf:
            bytes = drawPdf(app, size);
            break;
    }
    // Reached after a failed encoding too, since the helpers return an empty array to the switch.
    app.diagramState = kept;
    return bytes;
}

}  // namespace zepo
