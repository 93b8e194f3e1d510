#include "platform/qt_painter_canvas.h"

#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/qt_text.h"

namespace zepo {
namespace {

QColor toQColor(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

Rect normalised(const Rect& r) {
    return Rect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

QRect toQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

/// The part of the segment from a to b inside box (Liang-Barsky); false when none is.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& box) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                         box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF from = a;
    a = from + QPointF(dx * t0, dy * t0);
    b = from + QPointF(dx * t1, dy * t1);
    return true;
}

}  // namespace

struct QtPainterCanvas::Face {
    LogFont logFont;
    QFont font;
    QFontMetrics metrics;
    TextMetrics tm;
};

QtPainterCanvas::QtPainterCanvas(QPainter& painter, const DeviceSize& device)
    : StatefulCanvas(device), m_painter(painter) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBrush(Qt::NoBrush);
    fontChanged();
    clipChanged();
}

QtPainterCanvas::~QtPainterCanvas() = default;

const QtPainterCanvas::Face& QtPainterCanvas::face(const LogFont& lf) const {
    for (const auto& f : m_faces)
        if (std::memcmp(&f->logFont, &lf, sizeof lf) == 0) return *f;
    QFont font = fontFromLogFont(lf);
    // The face that is drawn under its own name: a vector file names it for its viewers,
    // which do not know this system's substitutions ("Courier New" is "Liberation Mono" here).
    font.setFamily(QFontInfo(font).family());
    // Metrics in the device's own pixels: a printer has many more per millimetre than a screen.
    const QFontMetrics fm(font, m_painter.device());
    const TextMetrics tm{fm.height(),           fm.ascent(),   fm.descent(),
                         fm.averageCharWidth(), fm.maxWidth(), std::max(0, fm.leading())};
    m_faces.push_back(std::unique_ptr<Face>(new Face{lf, font, fm, tm}));
    return *m_faces.back();
}

void QtPainterCanvas::fontChanged() {
    m_face = &face(deviceFont());
}

TextMetrics QtPainterCanvas::textMetrics() const {
    return m_face->tm;
}

int QtPainterCanvas::textWidth(Cp1252View text) const {
    return m_face->metrics.horizontalAdvance(fromCp1252(text));
}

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
    setPosition({x, y});
}

void QtPainterCanvas::polyline(std::span<const Point> points) {
    if (points.size() < 2 || !beginStroke()) return;
    const bool cutsLines = state().clipped && m_painter.paintEngine()->type() == QPaintEngine::SVG;
    const QRectF clipBox(toQRect(state().clip));
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point a = points[i - 1], b = points[i];
        if (a == b) continue;
        const int dx = b.x - a.x, dy = b.y - a.y;
        const int major = std::max(std::abs(dx), std::abs(dy));
        if (major == 1) {  // one pixel, such as the dot marker
            if (cutsLines && !clipBox.contains(QPointF(a.x + 0.5, a.y + 0.5))) continue;
            m_painter.fillRect(QRect(a.x, a.y, 1, 1), m_painter.pen().color());
            continue;
        }
        // Between pixel centres, nudged along the way so that a step half way between two
        // pixels falls on the farther one, as on the image canvas.
        const double ex = (dx > 0) - (dx < 0), ey = (dy > 0) - (dy < 0);
        const QPointF nudge(0.5 + ex / 1024.0, 0.5 + ey / 1024.0);
        const double last = double(major - 1) / major;
        QPointF from = QPointF(a.x, a.y) + nudge;
        QPointF to = QPointF(a.x + dx * last, a.y + dy * last) + nudge;
        // The SVG generator writes no clip paths: its lines are cut here.
        if (cutsLines && !clipSegment(from, to, clipBox)) continue;
        m_painter.drawLine(from, to);
    }
}

void QtPainterCanvas::arc(const Rect& box, Point start, Point end) {
    if (!beginStroke()) return;
    // The thinnest pen the device draws: a 1-unit pen along a curve comes out uneven.
    QPen pen = m_painter.pen();
    pen.setWidth(0);
    m_painter.setPen(pen);
    const QRect r(box.left, box.top, std::max(0, box.width() - 1), std::max(0, box.height() - 1));
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double from = std::atan2(cy - start.y, start.x - cx) * 180.0 / M_PI;
    double sweep = std::atan2(cy - end.y, end.x - cx) * 180.0 / M_PI - from;
    if (sweep < 0) sweep += 360.0;
    if (start == end || sweep == 0)
        m_painter.drawEllipse(r);
    else
        m_painter.drawArc(r, int(std::lround(from * 16)), int(std::lround(sweep * 16)));
}

void QtPainterCanvas::textOut(int x, int y, Cp1252View cp1252Text) {
    if (cp1252Text.empty()) return;
    const Face& f = *m_face;
    const CanvasState& st = state();
    const QString text = fromCp1252(cp1252Text);
    const int width = f.metrics.horizontalAdvance(text);
    const Point box = textBoxOrigin(st.align, width, f.tm);
    const int left = box.x, top = box.y;

    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.translate(x, y);
    if (st.font.lfEscapement != 0) m_painter.rotate(-st.font.lfEscapement / 10.0);
    if (st.bkMode == BkMode::Opaque)
        m_painter.fillRect(QRect(left, top, width, f.tm.tmHeight), toQColor(st.bkColour));
    m_painter.setFont(f.font);
    m_painter.setPen(toQColor(st.textColour));
    m_painter.drawText(QPointF(left, top + f.tm.tmAscent), text);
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
    const QImage mono(bitmap.bits, bitmap.width, bitmap.height, (bitmap.width + 7) / 8,
                      QImage::Format_Mono);
    QImage twoColours = mono.copy();
    twoColours.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.drawImage(toQRect(normalised(dst)), twoColours);
}

}  // namespace zepo
