#pragma once

// Canvas on a QImage of physical pixels. Lines, fills, inversions and block copies write the
// pixels directly (1-pixel pens, no antialiasing, the end point left out as GDI does); text,
// arcs and bitmaps go through a short-lived QPainter on the same image.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/row_batch.h"
#include "platform/stateful_canvas.h"

class QPaintDevice;
class QPainter;

namespace zepo {

/// The primary screen in physical pixels at its pixel ratio, on the millimetres of its logical
/// dots per inch (see screenDevice).
DeviceSize screenDeviceSize();
/// The primary screen as a surface at ratio sees it (a widget's own devicePixelRatioF).
DeviceSize screenDeviceSize(double ratio);

/// The pixel ratio a widget's surface is drawn at.
double surfaceRatio(const QPaintDevice& widget);
/// The physical size of a surface for a logical size, at least 1 x 1.
QSize physicalSize(QSize logical, double ratio);
/// A logical length in physical pixels (rounded), and the logical length that covers a
/// physical one (rounded up).
int toPhysical(int logical, double ratio);
int toLogical(int physical, double ratio);
/// A position from Qt (logical, fractional) as the physical pixel under it.
Point physicalPoint(QPointF logical, double ratio);
/// Draws a surface of physical pixels with its top-left corner at a logical point, pixel for
/// pixel at ratio.
void drawSurface(QPainter& painter, QPoint at, const QImage& surface, double ratio);
/// Draws only the part of such a surface (at the logical origin) under a logical rectangle.
void drawSurface(QPainter& painter, const QRect& part, const QImage& surface, double ratio);
/// The logical rectangle that covers a rectangle of physical pixels.
QRect logicalRect(const Rect& physical, double ratio);

/// A QFont for a LOGFONT: positive lfHeight asks for the cell height, negative for the
/// character height, 0 for a 16-pixel cell; escapement is applied when drawing.
QFont fontFromLogFont(const LogFont& font);

class QtCanvas : public StatefulCanvas {
public:
    /// Draws on image, which must be Format_RGB32 or Format_ARGB32 and outlive the canvas; the
    /// image is in physical pixels, device gives its caps and pixel ratio.
    QtCanvas(QImage& image, const DeviceSize& device, FontUnits units = FontUnits::DevicePixels);
    ~QtCanvas() override;

    /// The image with everything drawn so far on it.
    QImage& image();

    /// Drawing leaves every pixel outside bounds as it is (on top of any clip), until
    /// clearBounds: what is drawn inside is what the whole drawing puts there.
    void setBounds(const Rect& bounds);
    void clearBounds();
    /// What was drawn since the last call: a few rectangles around it, none when nothing was.
    std::vector<Rect> takeDamage();

    void restore() override;

    TextMetrics textMetrics() const override;
    int textWidth(Cp1252View text) const override;
    void lineTo(int x, int y) override;
    void polyline(std::span<const Point> points) override;
    void arc(const Rect& box, Point start, Point end) override;
    void textOut(int x, int y, Cp1252View text) override;
    void fillRect(const Rect& r, Colour colour) override;
    void invertRect(const Rect& r) override;
    void drawFocusRect(const Rect& r) override;
    void copyBlock(int dx, int dy, int w, int h, int sx, int sy) override;
    void copyFrom(const Canvas& source, int dx, int dy, int w, int h, int sx, int sy) override;
    void stretchBitmap(const Rect& dst, const MonoBitmap& bitmap) override;

protected:
    void fontChanged() override;
    void clipChanged() override;

private:
    struct FontEntry;
    /// The image's pixels for writing, with the clip in force: taken once per call.
    struct Pixels {
        uchar* bits;
        qsizetype stride;
        Rect clip;
        uint32_t pen;
        bool invert;
    };
    Pixels pixels();

    /// The pixels the segment from (x0, y0) towards (x1, y1) covers, without (x1, y1).
    static void drawSegment(const Pixels& px, int x0, int y0, int x1, int y1);
    /// A segment: axis-parallel ones are kept back while drawing between save and restore.
    void segment(const Pixels& px, int x0, int y0, int x1, int y1);
    /// Whether drawing is kept back now (between save and restore, up to a bound).
    bool batching() const;
    /// Draws everything kept back where [left, right) x [top, bottom) may meet it; rowsOnly
    /// draws just those rows (for a text among the kept grid), else everything.
    enum class Settle { Everything, RowsOnly };
    void settle(int64_t left, int64_t top, int64_t right, int64_t bottom,
                Settle how = Settle::Everything) const;
    void settle(const Rect& r) const { settle(r.left, r.top, r.right, r.bottom); }
    /// Draws everything kept back.
    void settleAll() const;
    RowSurface rowSurface() const;
    Rect clipped(const Rect& r) const;
    /// Adds r, within the clip, to the damage.
    void touch(const Rect& r);
    void touchSegment(int x0, int y0, int x1, int y1);
    /// Sets the pixels of c (clipped) at once.
    void fillNow(const Rect& c, uint32_t pixel);
    const FontEntry& fontEntry(const LogFont& font) const;
    void beginPainter(class QPainter& painter) const;

    QImage& m_image;
    mutable RowBatch m_batch;
    Rect m_clip;  ///< always set: the image bounds (and m_bounds) when nothing else
    std::optional<Rect> m_bounds;
    std::vector<Rect> m_damage;
    const FontEntry* m_fontEntry = nullptr;
    mutable std::vector<std::unique_ptr<FontEntry>> m_fonts;
};

}  // namespace zepo
