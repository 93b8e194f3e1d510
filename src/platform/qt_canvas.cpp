#include "platform/qt_canvas.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/device_coordinate.h"
#include "platform/qt_text.h"
#include "platform/qt_text_stamp.h"
#include "platform/screen_device.h"

namespace zepo {
namespace {

/// count pixels from p set to value, eight at a time where it can: the compiler turns a loop of
/// a fixed eight into vector stores, which an open-ended one does not get at -O2.
void fillPixels(uint32_t* p, int64_t count, uint32_t value) {
    for (; count >= 8; count -= 8, p += 8)
        for (int k = 0; k < 8; ++k)
            p[k] = value;
    for (; count > 0; --count)
        *p++ = value;
}

uint32_t toPixel(Colour c) {
    return 0xFF000000u | (uint32_t(redOf(c)) << 16) | (uint32_t(greenOf(c)) << 8) | blueOf(c);
}

QColor toQColor(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

Rect intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

QString faceName(const LogFont& font) {
    const QString face =
        QString::fromLatin1(font.lfFaceName, static_cast<qsizetype>(strnlen(font.lfFaceName, 32)));
    const QString lower = face.toLower();
    // The old dialog fonts have metric twins among the free fonts.
    if (lower == "helv" || lower == "ms sans serif" || lower == "system") return "Liberation Sans";
    if (lower == "courier" || lower.isEmpty()) return "Liberation Mono";
    // The core fonts by their metric twins, which fontconfig picks for them on Linux and which
    // the Windows package ships: the diagram looks the same on both.
    if (lower == "courier new") return "Liberation Mono";
    if (lower == "arial") return "Liberation Sans";
    if (lower == "times new roman") return "Liberation Serif";
    return face;
}

}  // namespace

/// A text as drawn once: its box and its pixels.
struct StampedText {
    int width;
    Point box;
    TextStamp stamp;
};

struct QtCanvas::FontEntry {
    LogFont logFont;
    QFont font;
    QFontMetrics metrics;
    TextMetrics tm;
    /// Widths of texts drawn before: a diagram repeats its axis values on every paint, and
    /// measuring shapes the text as much as drawing it does.
    mutable QHash<QString, int> widths;

    /// Texts drawn before, by alignment and cp1252 text; null where stamping is not exact.
    mutable std::unordered_map<std::string, std::unique_ptr<const StampedText>> stamps;

    int width(const QString& s) const {
        if (auto it = widths.constFind(s); it != widths.cend()) return *it;
        if (widths.size() >= 1024) widths.clear();
        const int w = metrics.horizontalAdvance(s);
        widths.insert(s, w);
        return w;
    }
};

DeviceSize screenDeviceSize(double ratio) {
    ScreenFacts facts;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize px = screen->geometry().size();
        const QSizeF mm = screen->physicalSize();
        facts = ScreenFacts{
            px.width(), px.height(), screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY(),
            mm.width(), mm.height()};
    }
    return screenDevice(facts, ratio);
}

DeviceSize screenDeviceSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screenDeviceSize(screen ? screen->devicePixelRatio() : 1.0);
}

double surfaceRatio(const QPaintDevice& widget) {
    return clampPixelRatio(widget.devicePixelRatioF());
}

int toPhysical(int logical, double ratio) {
    return truncToInt32(std::round(logical * ratio));
}

int toLogical(int physical, double ratio) {
    // Up, but not for the rounding noise of a ratio such as 1.1.
    return truncToInt32(std::ceil(physical / ratio - 1e-6));
}

QSize physicalSize(QSize logical, double ratio) {
    return QSize(std::max(1, toPhysical(logical.width(), ratio)),
                 std::max(1, toPhysical(logical.height(), ratio)));
}

Point physicalPoint(QPointF logical, double ratio) {
    return Point{toDevice(std::floor(logical.x() * ratio)),
                 toDevice(std::floor(logical.y() * ratio))};
}

QRect logicalRect(const Rect& physical, double ratio) {
    const int left = truncToInt32(std::floor(physical.left / ratio));
    const int top = truncToInt32(std::floor(physical.top / ratio));
    return QRect(QPoint(left, top), QPoint(toLogical(physical.right, ratio) - 1,
                                           toLogical(physical.bottom, ratio) - 1));
}

void drawSurface(QPainter& painter, const QRect& part, const QImage& surface, double ratio) {
    // In bands of few rows: the raster engine hands a blend of 96 spans or more to its thread
    // pool and waits for it, two thread switches per piece for a copy that takes microseconds.
    constexpr int kBandRows = 31;
    const int left = std::max(0, toPhysical(part.left(), ratio));
    const int top = std::max(0, toPhysical(part.top(), ratio));
    const int right = std::min(surface.width(), toPhysical(part.right() + 1, ratio));
    const int bottom = std::min(surface.height(), toPhysical(part.bottom() + 1, ratio));
    for (int y = top; y < bottom; y += kBandRows) {
        const QRect source(left, y, right - left, std::min(kBandRows, bottom - y));
        if (source.width() <= 0) return;
        if (ratio == 1.0)
            painter.drawImage(source.topLeft(), surface, source);
        else
            painter.drawImage(QRectF(source.x() / ratio, source.y() / ratio, source.width() / ratio,
                                     source.height() / ratio),
                              surface, source);
    }
}

void drawSurface(QPainter& painter, QPoint at, const QImage& surface, double ratio) {
    if (ratio == 1.0) {
        painter.drawImage(at, surface);
        return;
    }
    // The whole surface onto its logical rectangle: the backing store has the physical pixels.
    painter.drawImage(QRectF(at.x(), at.y(), surface.width() / ratio, surface.height() / ratio),
                      surface);
}

QFont fontFromLogFont(const LogFont& lf) {
    QFont font(faceName(lf));
    font.setStyleStrategy(QFont::NoAntialias);
    // Whole-pixel advances, so that a fixed-pitch text is exactly its characters wide.
    font.setHintingPreference(QFont::PreferFullHinting);
    if (lf.lfPitchAndFamily & 1) font.setStyleHint(QFont::TypeWriter);
    const int wanted = lf.lfHeight == 0 ? 16 : std::abs(int(lf.lfHeight));
    font.setPixelSize(std::max(1, wanted));
    if (lf.lfHeight >= 0) {
        // A positive height is the cell height: shrink the em until the cell fits.
        const int cell = QFontMetrics(font).height();
        if (cell > wanted && cell > 0) font.setPixelSize(std::max(1, wanted * wanted / cell));
    }
    const int weight = lf.lfWeight <= 0 ? 400 : std::clamp<int>(lf.lfWeight, 100, 900);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

QtCanvas::QtCanvas(QImage& image, const DeviceSize& device, FontUnits units)
    : StatefulCanvas(device, units), m_image(image) {
    clipChanged();
    fontChanged();
}

QtCanvas::~QtCanvas() {
    settleAll();
}

QImage& QtCanvas::image() {
    settleAll();
    return m_image;
}

void QtCanvas::restore() {
    settleAll();  // whoever drew between save and restore may show the image next
    StatefulCanvas::restore();
}

RowSurface QtCanvas::rowSurface() const {
    // A surface of 4 MB and more (a 1024 x 1024 window) leaves the cache on every frame.
    constexpr qsizetype kStreamedBytes = qsizetype(4) << 20;
    return RowSurface{m_image.bits(), m_image.bytesPerLine(), m_image.width(),
                      m_image.sizeInBytes() >= kStreamedBytes};
}

void QtCanvas::settleAll() const {
    if (!m_batch.empty()) m_batch.drawAll(rowSurface());
}

void QtCanvas::settle(int64_t left, int64_t top, int64_t right, int64_t bottom, Settle how) const {
    if (!m_batch.touches(left, top, right, bottom)) return;
    if (how == Settle::RowsOnly)
        m_batch.drawRows(rowSurface(), top, bottom);
    else
        settleAll();
}

bool QtCanvas::batching() const {
    return saveDepth() > 0 && m_batch.size() < 4096;
}

const QtCanvas::FontEntry& QtCanvas::fontEntry(const LogFont& lf) const {
    for (const auto& e : m_fonts)
        if (std::memcmp(&e->logFont, &lf, sizeof lf) == 0) return *e;
    QFont font = fontFromLogFont(lf);
    QFontMetrics fm(font);
    TextMetrics tm;
    tm.tmHeight = fm.height();
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    tm.tmExternalLeading = std::max(0, fm.leading());
    m_fonts.push_back(std::unique_ptr<FontEntry>(new FontEntry{lf, font, fm, tm, {}, {}}));
    return *m_fonts.back();
}

void QtCanvas::fontChanged() {
    m_fontEntry = &fontEntry(deviceFont());
}

TextMetrics QtCanvas::textMetrics() const {
    return m_fontEntry->tm;
}

int QtCanvas::textWidth(Cp1252View text) const {
    return m_fontEntry->width(fromCp1252(text));
}

void QtCanvas::clipChanged() {
    Rect bounds{0, 0, m_image.width(), m_image.height()};
    if (m_bounds) bounds = intersect(bounds, *m_bounds);
    m_clip = state().clipped ? intersect(state().clip, bounds) : bounds;
}

void QtCanvas::setBounds(const Rect& bounds) {
    settleAll();  // what was kept back belongs to the drawing before
    m_bounds = bounds;
    clipChanged();
}

void QtCanvas::clearBounds() {
    settleAll();
    m_bounds.reset();
    clipChanged();
}

std::vector<Rect> QtCanvas::takeDamage() {
    return std::exchange(m_damage, {});
}

void QtCanvas::touch(const Rect& r) {
    constexpr std::size_t kMostRects = 4;
    Rect c = clipped(r);
    if (c.left >= c.right || c.top >= c.bottom) return;
    auto unite = [](const Rect& a, const Rect& b) {
        return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
    };
    auto area = [](const Rect& a) { return int64_t(a.width()) * a.height(); };
    // Kept apart while few and apart (a typed cell and the input line far above it), else
    // joined with the one that grows least.
    for (auto it = m_damage.begin(); it != m_damage.end();) {
        if (it->left <= c.right && c.left <= it->right && it->top <= c.bottom &&
            c.top <= it->bottom) {
            c = unite(c, *it);
            it = m_damage.erase(it);
        } else {
            ++it;
        }
    }
    if (m_damage.size() < kMostRects) {
        m_damage.push_back(c);
        return;
    }
    auto best = m_damage.begin();
    for (auto it = m_damage.begin(); it != m_damage.end(); ++it)
        if (area(unite(*it, c)) - area(*it) < area(unite(*best, c)) - area(*best)) best = it;
    *best = unite(*best, c);
}

void QtCanvas::touchSegment(int x0, int y0, int x1, int y1) {
    // The end point too: a segment leaves it out, but a polyline's box and an arc's do not.
    touch(Rect{std::min(x0, x1), std::min(y0, y1), truncToInt32(double(std::max(x0, x1)) + 1),
               truncToInt32(double(std::max(y0, y1)) + 1)});
}

Rect QtCanvas::clipped(const Rect& r) const {
    Rect n{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
           std::max(r.top, r.bottom)};
    return intersect(n, m_clip);
}

QtCanvas::Pixels QtCanvas::pixels() {
    return Pixels{m_image.bits(), m_image.bytesPerLine(), m_clip, toPixel(state().pen),
                  state().rop == RasterOp::Invert};
}

void QtCanvas::drawSegment(const Pixels& px, int x0, int y0, int x1, int y1) {
    const Rect& c = px.clip;
    if (c.right <= c.left || c.bottom <= c.top) return;
    const int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    if (adx == 0 && ady == 0) return;
    // Quick reject when the segment's box misses the clip.
    if (std::max(x0, x1) < c.left || std::min(x0, x1) >= c.right || std::max(y0, y1) < c.top ||
        std::min(y0, y1) >= c.bottom)
        return;
    uchar* const bits = px.bits;
    const qsizetype stride = px.stride;
    const bool invert = px.invert;
    const uint32_t pixel = px.pen;
    auto put = [&](int x, int y) {
        if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) return;
        auto* p = reinterpret_cast<uint32_t*>(bits + qsizetype(y) * stride) + x;
        *p = invert ? (*p ^ 0x00FFFFFFu) : pixel;
    };
    // Step i along the major axis puts the minor coordinate at round(i * minor / major); only
    // the steps whose major coordinate lies inside the clip are walked.
    if (adx >= ady) {
        int64_t lo = 0, hi = adx - 1;
        const int64_t a = sx > 0 ? c.left - int64_t(x0) : int64_t(x0) - (c.right - 1);
        const int64_t b = sx > 0 ? c.right - 1 - int64_t(x0) : int64_t(x0) - c.left;
        lo = std::max(lo, a);
        hi = std::min(hi, b);
        if (ady == 0) {  // horizontal: one row, no per-pixel tests
            if (y0 < c.top || y0 >= c.bottom || lo > hi) return;
            auto* row = reinterpret_cast<uint32_t*>(bits + qsizetype(y0) * stride);
            const int64_t first = sx > 0 ? x0 + lo : x0 - hi, last = sx > 0 ? x0 + hi : x0 - lo;
            if (invert)
                for (int64_t x = first; x <= last; ++x)
                    row[x] ^= 0x00FFFFFFu;
            else
                fillPixels(row + first, last + 1 - first, pixel);
            return;
        }
        // m = (2 i ady + adx) / (2 adx), stepped by its remainder instead of dividing.
        const int64_t d = 2 * adx;
        // From the start (the common case) without dividing: m = 0, remainder adx.
        int64_t m = lo == 0 ? 0 : (2 * lo * ady + adx) / d;
        int64_t r = lo == 0 ? adx : (2 * lo * ady + adx) % d;
        for (int64_t i = lo; i <= hi; ++i) {
            put(int(x0 + sx * i), int(y0 + sy * m));
            r += 2 * ady;
            if (r >= d) r -= d, ++m;
        }
    } else {
        int64_t lo = 0, hi = ady - 1;
        const int64_t a = sy > 0 ? c.top - int64_t(y0) : int64_t(y0) - (c.bottom - 1);
        const int64_t b = sy > 0 ? c.bottom - 1 - int64_t(y0) : int64_t(y0) - c.top;
        lo = std::max(lo, a);
        hi = std::min(hi, b);
        if (adx == 0) {  // vertical: one column, no per-pixel tests
            if (x0 < c.left || x0 >= c.right || lo > hi) return;
            // Top to bottom whichever way the line runs: the same pixels, in memory order.
            const int64_t first = sy > 0 ? y0 + lo : y0 - hi, count = hi - lo + 1;
            uchar* p = bits + qsizetype(first) * stride + qsizetype(x0) * 4;
            if (invert)
                for (int64_t i = 0; i < count; ++i, p += stride)
                    *reinterpret_cast<uint32_t*>(p) ^= 0x00FFFFFFu;
            else
                for (int64_t i = 0; i < count; ++i, p += stride)
                    *reinterpret_cast<uint32_t*>(p) = pixel;
            return;
        }
        const int64_t d = 2 * ady;
        int64_t m = lo == 0 ? 0 : (2 * lo * adx + ady) / d;
        int64_t r = lo == 0 ? ady : (2 * lo * adx + ady) % d;
        for (int64_t i = lo; i <= hi; ++i) {
            put(int(x0 + sx * m), int(y0 + sy * i));
            r += 2 * adx;
            if (r >= d) r -= d, ++m;
        }
    }
}

void QtCanvas::segment(const Pixels& px, int x0, int y0, int x1, int y1) {
    touchSegment(x0, y0, x1, y1);
    const Rect& c = px.clip;
    if ((x0 == x1) != (y0 == y1) && batching()) {
        // Up to, but not including, the end point: the same pixels whichever way it runs.
        auto span = [](int a, int b) {
            return a < b ? std::pair<int64_t, int64_t>{a, b}
                         : std::pair<int64_t, int64_t>{int64_t(b) + 1, int64_t(a) + 1};
        };
        const auto [left, right] =
            x0 == x1 ? std::pair<int64_t, int64_t>{x0, int64_t(x0) + 1} : span(x0, x1);
        const auto [top, bottom] =
            y0 == y1 ? std::pair<int64_t, int64_t>{y0, int64_t(y0) + 1} : span(y0, y1);
        const Rect r{int(std::max<int64_t>(left, c.left)), int(std::max<int64_t>(top, c.top)),
                     int(std::min<int64_t>(right, c.right)),
                     int(std::min<int64_t>(bottom, c.bottom))};
        if (r.left < r.right && r.top < r.bottom)
            m_batch.add(r, px.pen, px.invert ? PixelOp::Invert : PixelOp::Set);
        return;
    }
    settle(std::min(x0, x1), std::min(y0, y1), int64_t(std::max(x0, x1)) + 1,
           int64_t(std::max(y0, y1)) + 1);
    drawSegment(px, x0, y0, x1, y1);
}

void QtCanvas::lineTo(int x, int y) {
    segment(pixels(), state().pos.x, state().pos.y, x, y);
    setPosition({x, y});
}

void QtCanvas::polyline(std::span<const Point> points) {
    if (points.size() < 2) return;
    const Pixels px = pixels();
    if (points.size() <= 5) {  // a line, a frame, a marker: grid pieces are kept back
        for (std::size_t i = 1; i < points.size(); ++i)
            segment(px, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        return;
    }
    // A curve: at once, its steps across and down too, after what is kept back under it.
    Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) {
        box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
    }
    touchSegment(box.left, box.top, box.right, box.bottom);
    settle(box.left, box.top, int64_t(box.right) + 1, int64_t(box.bottom) + 1);
    for (std::size_t i = 1; i < points.size(); ++i)
        drawSegment(px, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

void QtCanvas::beginPainter(QPainter& painter) const {
    const Rect& c = m_clip;
    painter.setClipRect(QRect(c.left, c.top, c.width(), c.height()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
}

void QtCanvas::arc(const Rect& box, Point start, Point end) {
    if (m_clip.left >= m_clip.right || m_clip.top >= m_clip.bottom) return;
    touchSegment(box.left, box.top, box.right, box.bottom);
    settleAll();
    QPainter painter(&m_image);
    beginPainter(painter);
    QPen pen(state().rop == RasterOp::Invert ? QColor(Qt::white) : toQColor(state().pen));
    pen.setWidth(0);
    painter.setPen(pen);
    if (state().rop == RasterOp::Invert)
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double a0 = std::atan2(cy - start.y, start.x - cx) * 180.0 / M_PI;
    const double a1 = std::atan2(cy - end.y, end.x - cx) * 180.0 / M_PI;
    double span = a1 - a0;
    while (span <= 0)
        span += 360.0;
    const QRect r(box.left, box.top, std::max(0, box.width() - 1), std::max(0, box.height() - 1));
    if (start == end)
        painter.drawEllipse(r);
    else
        painter.drawArc(r, int(std::lround(a0 * 16)), int(std::lround(span * 16)));
}

void QtCanvas::textOut(int x, int y, Cp1252View cp1252Text) {
    const std::string_view text = cp1252Text.bytes();
    if (text.empty() || m_clip.left >= m_clip.right || m_clip.top >= m_clip.bottom) return;
    const FontEntry& fe = *m_fontEntry;
    const CanvasState& st = state();
    const int escapement = st.font.lfEscapement;

    // Drawn before: fill the pixels it covered (and its box, unrotated, when opaque).
    std::string key(1, char(st.align & 0xFF));
    key.append(text);
    auto found = fe.stamps.find(key);
    if (found == fe.stamps.end()) {
        if (fe.stamps.size() >= 2048) fe.stamps.clear();
        const QString s = fromCp1252(cp1252Text);
        const int w = fe.width(s);
        const Point box = textBoxOrigin(st.align, w, fe.tm);
        auto stamped = std::make_unique<const StampedText>(
            StampedText{w, box, TextStamp(fe.font, s, box, w, fe.tm, escapement)});
        if (!stamped->stamp.usable()) stamped.reset();
        found = fe.stamps.emplace(std::move(key), std::move(stamped)).first;
    }
    const StampedText* stamped = found->second.get();
    if (stamped && (st.bkMode != BkMode::Opaque || escapement == 0)) {
        // What the text covers: its pixels, and its box when that is filled too.
        Rect ink = stamped->stamp.bounds();
        if (st.bkMode == BkMode::Opaque)
            ink = Rect{std::min(ink.left, stamped->box.x), std::min(ink.top, stamped->box.y),
                       std::max(ink.right, stamped->box.x + stamped->width),
                       std::max(ink.bottom, stamped->box.y + fe.tm.tmHeight)};
        touch(Rect{truncToInt32(double(int64_t(x) + ink.left)),
                   truncToInt32(double(int64_t(y) + ink.top)),
                   truncToInt32(double(int64_t(x) + ink.right)),
                   truncToInt32(double(int64_t(y) + ink.bottom))});
        settle(int64_t(x) + ink.left, int64_t(y) + ink.top, int64_t(x) + ink.right,
               int64_t(y) + ink.bottom, Settle::RowsOnly);
        if (st.bkMode == BkMode::Opaque) {
            const int64_t left = int64_t(x) + stamped->box.x, top = int64_t(y) + stamped->box.y;
            // At once, not kept back: the text goes over it now.
            fillNow(clipped(Rect{truncToInt32(double(left)), truncToInt32(double(top)),
                                 truncToInt32(double(left + stamped->width)),
                                 truncToInt32(double(top + fe.tm.tmHeight))}),
                    toPixel(st.bkColour));
        }
        stamped->stamp.draw(m_image.bits(), m_image.bytesPerLine(), m_clip, x, y,
                            toPixel(st.textColour));
        return;
    }

    settleAll();
    const QString s = fromCp1252(cp1252Text);
    const int w = fe.width(s);
    QPainter painter(&m_image);
    beginPainter(painter);
    painter.setFont(fe.font);
    painter.translate(x, y);
    if (escapement != 0) painter.rotate(-escapement / 10.0);
    const Point box = textBoxOrigin(st.align, w, fe.tm);
    {
        // Its box turned with it, with room for glyphs that reach beyond their advance.
        const int room = fe.tm.tmMaxCharWidth + fe.tm.tmHeight;
        const QRect reach = painter.transform()
                                .mapRect(QRectF(box.x - room, box.y - room, w + 2.0 * room,
                                                fe.tm.tmHeight + 2.0 * room))
                                .toAlignedRect();
        touch(Rect{reach.left(), reach.top(), reach.right() + 1, reach.bottom() + 1});
    }
    if (st.bkMode == BkMode::Opaque)
        painter.fillRect(QRect(box.x, box.y, w, fe.tm.tmHeight), toQColor(st.bkColour));
    painter.setPen(toQColor(st.textColour));
    painter.drawText(QPoint(box.x, box.y + fe.tm.tmAscent), s);
}

void QtCanvas::fillRect(const Rect& r, Colour colour) {
    const Rect c = clipped(r);
    if (c.left >= c.right || c.top >= c.bottom) return;
    touch(c);
    if (batching()) {
        m_batch.add(c, toPixel(colour), PixelOp::Set);
        return;
    }
    settle(c);
    fillNow(c, toPixel(colour));
}

void QtCanvas::fillNow(const Rect& c, uint32_t pixel) {
    uchar* const bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    for (int y = c.top; y < c.bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bits + qsizetype(y) * stride);
        fillPixels(row + c.left, c.right - c.left, pixel);
    }
}

void QtCanvas::invertRect(const Rect& r) {
    const Rect c = clipped(r);
    if (c.left >= c.right || c.top >= c.bottom) return;
    touch(c);
    if (batching()) {
        m_batch.add(c, 0, PixelOp::Invert);
        return;
    }
    settle(c);
    uchar* const bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    for (int y = c.top; y < c.bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bits + qsizetype(y) * stride);
        for (int x = c.left; x < c.right; ++x)
            row[x] ^= 0x00FFFFFFu;
    }
}

void QtCanvas::drawFocusRect(const Rect& r) {
    const Rect n{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                 std::max(r.top, r.bottom)};
    if (n.right <= n.left || n.bottom <= n.top) return;
    touch(n);
    settle(n);
    const Rect c = m_clip;
    uchar* const bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    auto invert = [&](int x, int y) {
        if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) return;
        reinterpret_cast<uint32_t*>(bits + qsizetype(y) * stride)[x] ^= 0x00FFFFFFu;
    };
    // The first step of 2 from `from` at or after `low` (64-bit: the rectangle may span the
    // whole int range, and only the part inside the clip is walked).
    auto firstStep = [](int64_t from, int64_t low) {
        return from >= low ? from : from + (low - from + 1) / 2 * 2;
    };
    // Every other pixel of the outline, in one pattern around the corners, so that a second
    // drawing restores the first exactly.
    const int64_t xEnd = std::min<int64_t>(n.right, c.right);
    for (int64_t x = firstStep(n.left, c.left); x < xEnd; x += 2) {
        invert(int(x), n.top);
        if (n.bottom - 1 != n.top) invert(int(x), n.bottom - 1);
    }
    const int64_t yEnd = std::min<int64_t>(int64_t(n.bottom) - 1, c.bottom);
    for (int64_t y = firstStep(int64_t(n.top) + 2, c.top); y < yEnd; y += 2) {
        invert(n.left, int(y));
        if (n.right - 1 != n.left) invert(n.right - 1, int(y));
    }
}

void QtCanvas::copyBlock(int dx, int dy, int w, int h, int sx, int sy) {
    copyFrom(*this, dx, dy, w, h, sx, sy);
}

void QtCanvas::copyFrom(const Canvas& source, int dx, int dy, int w, int h, int sx, int sy) {
    const auto* src = dynamic_cast<const QtCanvas*>(&source);
    if (!src || w <= 0 || h <= 0) return;
    src->settleAll();
    settleAll();
    const QImage& si = src->m_image;
    // Clip the destination, then the source, moving both together.
    Rect d = clipped(Rect{dx, dy, dx + w, dy + h});
    Rect s{sx + (d.left - dx), sy + (d.top - dy), sx + (d.right - dx), sy + (d.bottom - dy)};
    const Rect sb = intersect(s, Rect{0, 0, si.width(), si.height()});
    d = Rect{d.left + (sb.left - s.left), d.top + (sb.top - s.top), d.right - (s.right - sb.right),
             d.bottom - (s.bottom - sb.bottom)};
    const int cw = d.width(), ch = d.height();
    if (cw <= 0 || ch <= 0) return;
    touch(d);
    const bool same = src == this;
    const bool upward = same && sb.top < d.top;  // copy bottom rows first when moving down
    for (int k = 0; k < ch; ++k) {
        const int row = upward ? ch - 1 - k : k;
        const auto* from =
            reinterpret_cast<const uint32_t*>(si.constScanLine(sb.top + row)) + sb.left;
        auto* to = reinterpret_cast<uint32_t*>(m_image.scanLine(d.top + row)) + d.left;
        std::memmove(to, from, std::size_t(cw) * 4);
    }
}

void QtCanvas::stretchBitmap(const Rect& dst, const MonoBitmap& bitmap) {
    if (!bitmap.bits || bitmap.width <= 0 || bitmap.height <= 0) return;
    touch(dst);
    settleAll();
    const int rowBytes = (bitmap.width + 7) / 8;
    QImage mono(bitmap.width, bitmap.height, QImage::Format_Mono);
    mono.setColorCount(2);
    mono.setColor(0, qRgb(255, 255, 255));
    mono.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(mono.scanLine(y), bitmap.bits + y * rowBytes, std::size_t(rowBytes));
    QPainter painter(&m_image);
    beginPainter(painter);
    painter.drawImage(QRect(dst.left, dst.top, dst.width(), dst.height()), mono);
}

}  // namespace zepo
