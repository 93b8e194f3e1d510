#pragma once

// The drawing surface of the program, shaped after the 16-bit GDI it replaces: a current pen,
// font, text colour, alignment and background mode; lines that stop short of their end point;
// device capabilities in pixels and millimetres. Core code draws only through this interface.

#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/encoded_text.h"

namespace zepo {

/// A COLORREF: 0x00BBGGRR.
using Colour = uint32_t;
constexpr Colour rgb(uint8_t r, uint8_t g, uint8_t b) {
    return Colour(r) | (Colour(g) << 8) | (Colour(b) << 16);
}
constexpr uint8_t redOf(Colour c) {
    return c & 0xFF;
}
constexpr uint8_t greenOf(Colour c) {
    return (c >> 8) & 0xFF;
}
constexpr uint8_t blueOf(Colour c) {
    return (c >> 16) & 0xFF;
}

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

/// Right and bottom are exclusive, as in GDI.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

/// The fields of a LOGFONT that the program uses, in its order.
struct LogFont {
    int16_t lfHeight = 0;
    int16_t lfWidth = 0;
    int16_t lfEscapement = 0;  ///< tenths of a degree, anticlockwise
    int16_t lfOrientation = 0;
    int16_t lfWeight = 400;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

struct TextMetrics {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmExternalLeading = 0;
};

// SetTextAlign flags.
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;

/// The top-left corner of a text's box relative to its reference point under the TA_* flags,
/// for a text width pixels wide in a font with metrics tm.
inline Point textBoxOrigin(unsigned align, int width, const TextMetrics& tm) {
    Point p;
    if ((align & TA_CENTER) == TA_CENTER)
        p.x = -width / 2;
    else if (align & TA_RIGHT)
        p.x = -width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        p.y = -tm.tmAscent;
    else if (align & TA_BOTTOM)
        p.y = -tm.tmHeight;
    return p;
}

enum class BkMode { Transparent = 1, Opaque = 2 };

/// How lines combine with the surface: drawn with the pen colour, or inverting what is there.
enum class RasterOp { CopyPen, Invert };

enum class DeviceCap { HorzSize = 4, VertSize = 6, HorzRes = 8, VertRes = 10 };

/// The ratios a surface is drawn at: below 1 the screen scales a 1x picture down, above 4 it
/// scales a 4x picture up (a bigger surface would only cost memory). NaN counts as 1.
inline double clampPixelRatio(double ratio) {
    if (!(ratio >= 1.0)) return 1.0;
    return ratio > 4.0 ? 4.0 : ratio;
}

/// The device a canvas stands for: physical pixels and millimetres (HORZRES/VERTRES,
/// HORZSIZE/VERTSIZE), and how many physical pixels a screen's logical pixel has.
struct DeviceSize {
    int horzRes = 640;
    int vertRes = 480;
    int horzSizeMm = 208;
    int vertSizeMm = 156;
    double devicePixelRatio = 1.0;

    /// The same screen with ratio physical pixels to each of these pixels.
    DeviceSize scaledTo(double ratio) const {
        const double r = clampPixelRatio(ratio);
        auto scale = [r](int px) {
            const double v = std::round(px * r);
            return v >= 2147483647.0 ? 2147483647 : v < 1.0 ? 1 : int(v);
        };
        return DeviceSize{scale(horzRes), scale(vertRes), horzSizeMm, vertSizeMm,
                          clampPixelRatio(devicePixelRatio * r)};
    }

    int cap(DeviceCap which) const {
        switch (which) {
            case DeviceCap::HorzRes:
                return horzRes;
            case DeviceCap::VertRes:
                return vertRes;
            case DeviceCap::HorzSize:
                return horzSizeMm;
            case DeviceCap::VertSize:
                return vertSizeMm;
        }
        return 0;
    }
};

/// A 1-bit picture: rows top to bottom, each (width + 7) / 8 bytes, most significant bit first,
/// a set bit black.
struct MonoBitmap {
    int width = 0;
    int height = 0;
    const uint8_t* bits = nullptr;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    /// HORZRES/VERTRES in physical pixels, HORZSIZE/VERTSIZE in millimetres.
    virtual int deviceCaps(DeviceCap cap) const = 0;
    /// Physical pixels per logical pixel of the screen (1 on paper). Coordinates are always
    /// physical pixels; fonts a surface names in logical pixels are scaled by this.
    virtual double devicePixelRatio() const = 0;

    // State. save/restore keep pen, font, colours, modes, alignment, clip and position.
    virtual void save() = 0;
    virtual void restore() = 0;
    /// A solid pen 1 unit wide.
    virtual void setPen(Colour colour) = 0;
    virtual Colour pen() const = 0;
    virtual void setRasterOp(RasterOp op) = 0;
    virtual RasterOp rasterOp() const = 0;
    virtual void setTextColour(Colour colour) = 0;
    virtual void setBkColour(Colour colour) = 0;
    virtual void setBkMode(BkMode mode) = 0;
    virtual void setTextAlign(unsigned flags) = 0;
    virtual void setFont(const LogFont& font) = 0;
    virtual LogFont font() const = 0;
    virtual TextMetrics textMetrics() const = 0;
    /// Pixel width of a cp1252 text in the current font.
    virtual int textWidth(Cp1252View text) const = 0;
    virtual void setClipRect(const Rect& r) = 0;
    virtual void clearClip() = 0;

    // Lines with the current pen and raster op. lineTo draws from the current position up to,
    // but not including, (x, y), which becomes the current position.
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    void line(int x0, int y0, int x1, int y1) {
        moveTo(x0, y0);
        lineTo(x1, y1);
    }
    /// Connects the points in order; the last point is not drawn, as with lineTo.
    virtual void polyline(std::span<const Point> points) = 0;
    /// The arc of the ellipse inscribed in box, anticlockwise from the ray through start to the
    /// ray through end; equal rays give the whole ellipse.
    virtual void arc(const Rect& box, Point start, Point end) = 0;

    /// Text in the current font, colour, alignment and background mode.
    virtual void textOut(int x, int y, Cp1252View text) = 0;

    // Areas, unaffected by pen and raster op.
    virtual void fillRect(const Rect& r, Colour colour) = 0;
    virtual void invertRect(const Rect& r) = 0;
    /// A dotted rectangle drawn by inversion; drawing it twice erases it.
    virtual void drawFocusRect(const Rect& r) = 0;
    /// Copies w x h pixels from (sx, sy) to (dx, dy) on this surface; overlapping areas are safe.
    virtual void copyBlock(int dx, int dy, int w, int h, int sx, int sy) = 0;
    /// Copies from another surface of the same backend (no-op when the backends differ).
    virtual void copyFrom(const Canvas& source, int dx, int dy, int w, int h, int sx, int sy) = 0;
    /// Stretches a monochrome bitmap over dst (black bits in black, the rest white).
    virtual void stretchBitmap(const Rect& dst, const MonoBitmap& bitmap) = 0;
};

}  // namespace zepo
