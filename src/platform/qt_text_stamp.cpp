#include "platform/qt_text_stamp.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace zepo {
namespace {

/// The first pixel from x on that is not clear. Clear premultiplied pixels are all zero, and
/// most of the scratch image is clear: four of them are passed over at once.
int skipClear(const uint32_t* row, int x, int w) {
    for (; x + 4 <= w; x += 4) {
        uint64_t a, b;
        std::memcpy(&a, row + x, sizeof a);
        std::memcpy(&b, row + x + 2, sizeof b);
        if ((a | b) != 0) break;
    }
    while (x < w && row[x] == 0)
        ++x;
    return x;
}

}  // namespace

TextStamp::TextStamp(const QFont& font, const QString& text, Point boxOrigin, int width,
                     const TextMetrics& tm, int escapement) {
    // The box with room for glyphs that overhang it, turned as the text is: the scratch image.
    const int margin = std::max(tm.tmHeight, tm.tmMaxCharWidth) + 2;
    const QRectF around(boxOrigin.x - margin, boxOrigin.y - margin, double(width) + 2 * margin,
                        double(tm.tmHeight) + 2 * margin);
    QTransform turn;
    if (escapement != 0) turn.rotate(-escapement / 10.0);
    const QRect area = turn.mapRect(around).toAlignedRect();
    // Larger than any screen text: drawn directly instead.
    if (area.width() <= 0 || area.height() <= 0 || int64_t(area.width()) * area.height() > 4 << 20)
        return;
    QImage scratch(area.size(), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(0);
    {
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        // A whole-pixel move from where the canvas draws: the same pixels come out.
        painter.translate(-area.left(), -area.top());
        if (escapement != 0) painter.rotate(-escapement / 10.0);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(QPoint(boxOrigin.x, boxOrigin.y + tm.tmAscent), text);
    }
    const int w = scratch.width(), h = scratch.height();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y));
        int x = skipClear(row, 0, w);
        while (x < w) {
            const uint32_t alpha = row[x] >> 24;
            if (alpha != 255 || x == 0 || y == 0 || y == h - 1) return;  // smoothed, or cut
            const int left = x;
            while (x < w && (row[x] >> 24) == 255)
                ++x;
            if (x == w || (row[x] >> 24) != 0) return;
            m_runs.push_back(Run{y + area.top(), left + area.left(), x + area.left()});
            x = skipClear(row, x, w);
        }
    }
    for (const Run& r : m_runs) {
        if (&r == &m_runs.front()) m_bounds = Rect{r.left, r.y, r.right, r.y + 1};
        m_bounds.left = std::min(m_bounds.left, r.left);
        m_bounds.right = std::max(m_bounds.right, r.right);
        m_bounds.bottom = r.y + 1;
    }
    m_usable = true;
}

// Only clip limits the writes, so it must lie within the buffer; stride is in bytes.
void TextStamp::draw(uchar* bits, qsizetype stride, const Rect& clip, int x, int y,
                     uint32_t pixel) const {
    for (const Run& r : m_runs) {
        // Added in 64 bits so that a far-off position cannot overflow before it is clipped.
        const int64_t row = int64_t(y) + r.y;
        if (row < clip.top || row >= clip.bottom) continue;
        const int64_t left = std::max<int64_t>(int64_t(x) + r.left, clip.left);
        const int64_t right = std::min<int64_t>(int64_t(x) + r.right, clip.right);
        if (left >= right) continue;
        auto* p = reinterpret_cast<uint32_t*>(bits + qsizetype(row) * stride);
        std::fill(p + left, p + right, pixel);
    }
}

}  // namespace zepo
