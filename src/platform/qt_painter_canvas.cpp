/*
 * Draws through a QPainter from the state kept by the base class. Font and clip are taken over in
 * fontChanged() and clipChanged(), while pen, raster operation and text colours are read at each
 * draw. Lines, arcs and the focus rectangle first pass through beginStroke(), which may refuse.
 * Fills, text and bitmaps set their own composition mode, because an inverting stroke can leave
 * the painter in XOR mode.
 */
#include "platform/qt_painter_canvas.h"

#include <QPaintEngine>
#include <algorithm>
#include <cmath>

#include "platform/pixel_stroke.h"
#include "platform/qt_text.h"

namespace zepo {
namespace {

QColor toQColor(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// Orders swapped edges, since QRect would treat a negative width or height as empty or invalid.
Rect normalised(const Rect& r) {
    return Rect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

QRect toQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

}  // namespace

QtPainterCanvas::QtPainterCanvas(QPainter& painter, const DeviceSize& device)
    : StatefulCanvas(device), m_painter(painter), m_faces(painter.device()) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBrush(Qt::NoBrush);
    // The base constructor cannot reach these overrides, so they run here; without this call
    // m_face would stay null when text is first measured.
    fontChanged();
    clipChanged();
}

QtPainterCanvas::~QtPainterCanvas() = default;

void QtPainterCanvas::fontChanged() {
    m_face = &m_faces.face(deviceFont());
}

TextMetrics QtPainterCanvas::textMetrics() const {
    return m_face->metrics;
}

int QtPainterCanvas::textWidth(Cp1252View text) const {
    return m_faces.textWidth(*m_face, text);
}

// The new rectangle replaces the painter's former clip instead of narrowing it, so a clip can also
// grow.
void QtPainterCanvas::clipChanged() {
    if (state().clipped)
        m_painter.setClipRect(toQRect(normalised(state().clip)));
    else
        m_painter.setClipping(false);
}

bool QtPainterCanvas::beginStroke() {
    QPen pen(toQColor(state().pen), 0.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    m_painter.setBrush(Qt::NoBrush);
    if (state().rop == RasterOp::Invert) {
        if (!m_painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) return false;
        // XOR with white flips the colour bits beneath: a channel of 0x12 becomes 0xED, and a
        // second identical stroke brings 0x12 back.
        pen.setColor(Qt::white);
        m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    } else {
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    m_painter.setPen(pen);
    return true;
}

void QtPainterCanvas::lineTo(int x, int y) {
    const Point points[2] = {state().pos, {x, y}};
    polyline(points);
    // The position moves on even when the stroke was refused, so the next lineTo() starts from the
    // right point.
    setPosition({x, y});
}

void QtPainterCanvas::polyline(std::span<const Point> points) {
    if (points.size() < 2 || !beginStroke()) return;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PixelStroke s = pixelStroke(points[i - 1], points[i]);
        // A dot is filled as one pixel instead of being drawn as a line without length; a stroke
        // of neither kind draws nothing.
        if (s.kind == PixelStroke::Kind::Dot)
            m_painter.fillRect(QRect(int(s.x0), int(s.y0), 1, 1), m_painter.pen().color());
        else if (s.kind == PixelStroke::Kind::Line)
            m_painter.drawLine(QPointF(s.x0, s.y0), QPointF(s.x1, s.y1));
    }
}

void QtPainterCanvas::arc(const Rect& box, Point start, Point end) {
    if (!beginStroke()) return;
    // The thinnest pen the device draws: a 1-unit pen along a curve comes out uneven.
    QPen pen = m_painter.pen();
    pen.setWidth(0);
    m_painter.setPen(pen);
    // Qt's thin outline covers one pixel more than the rectangle's width, so a box from 0 to 10
    // becomes width 9 and touches columns 0 to 9.
    const QRect r(box.left, box.top, std::max(0, box.width() - 1), std::max(0, box.height() - 1));
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    // Device y grows downwards, so the y differences are reversed to get the counter-clockwise
    // angles drawArc() expects, in sixteenths of a degree. From the top (90) to the right (0) the
    // sweep is -90, raised to 270 and passed as 4320.
    const double from = std::atan2(cy - start.y, start.x - cx) * 180.0 / M_PI;
    double sweep = std::atan2(cy - end.y, end.x - cx) * 180.0 / M_PI - from;
    if (sweep < 0) sweep += 360.0;
    // Start and end in the same direction from the centre mean the whole ellipse, not an empty
    // arc.
    if (start == end || sweep == 0)
        m_painter.drawEllipse(r);
    else
        m_painter.drawArc(r, int(std::lround(from * 16)), int(std::lround(sweep * 16)));
}

void QtPainterCanvas::textOut(int x, int y, Cp1252View cp1252Text) {
    if (cp1252Text.empty()) return;
    const QtFontFace& f = *m_face;
    const CanvasState& st = state();
    const QString text = fromCp1252(cp1252Text);
    const int width = f.fontMetrics.horizontalAdvance(text);
    const Point box = textBoxOrigin(st.align, width, f.metrics);
    const int left = box.x, top = box.y;

    // Saving keeps the translation, rotation, font and pen of this text from leaking into later
    // drawing.
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Moving the origin to the reference point first makes the rotation turn about it. Qt rotates
    // clockwise, hence the minus: an escapement of 900 gives -90 degrees, text running upwards.
    m_painter.translate(x, y);
    if (st.font.lfEscapement != 0) m_painter.rotate(-st.font.lfEscapement / 10.0);
    if (st.bkMode == BkMode::Opaque)
        m_painter.fillRect(QRect(left, top, width, f.metrics.tmHeight), toQColor(st.bkColour));
    m_painter.setFont(f.font);
    m_painter.setPen(toQColor(st.textColour));
    // drawText() takes the baseline, so the ascent is added to the top of the box.
    m_painter.drawText(QPointF(left, top + f.metrics.tmAscent), text);
    m_painter.restore();
}

void QtPainterCanvas::fillRect(const Rect& r, Colour colour) {
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.fillRect(toQRect(normalised(r)), toQColor(colour));
}

void QtPainterCanvas::invertRect(const Rect& r) {
    if (!m_painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) return;
    m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    m_painter.fillRect(toQRect(normalised(r)), Qt::white);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QtPainterCanvas::drawFocusRect(const Rect& r) {
    const Rect n = normalised(r);
    if (n.width() <= 0 || n.height() <= 0) return;
    // beginStroke() reads the raster operation from the state, so Invert is set there for the
    // outline and the caller's operation put back afterwards.
    const RasterOp rop = state().rop;
    setRasterOp(RasterOp::Invert);
    if (beginStroke()) {
        QPen dotted = m_painter.pen();
        dotted.setStyle(Qt::DotLine);
        m_painter.setPen(dotted);
        m_painter.drawRect(QRect(n.left, n.top, n.width() - 1, n.height() - 1));
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    setRasterOp(rop);
}

void QtPainterCanvas::copyBlock(int, int, int, int, int, int) {
    // The page cannot be read back.
}

void QtPainterCanvas::copyFrom(const Canvas&, int, int, int, int, int, int) {
    // Only surfaces of the same backend copy, and this one has no pixels to copy from.
}

void QtPainterCanvas::stretchBitmap(const Rect& dst, const MonoBitmap& bitmap) {
    if (!bitmap.bits || bitmap.width <= 0 || bitmap.height <= 0) return;
    // This image only borrows the caller's bits, in rows padded to whole bytes: 9 pixels take 2.
    // The copy below owns its pixels; in it, 0 bits are white and 1 bits black.
    const QImage mono(bitmap.bits, bitmap.width, bitmap.height, (bitmap.width + 7) / 8,
                      QImage::Format_Mono);
    QImage twoColours = mono.copy();
    twoColours.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.drawImage(toQRect(normalised(dst)), twoColours);
}

}  // namespace zepo
