#pragma once

// Canvas that writes an SVG 1.1 picture: lines as strokes over the pixels the image canvas sets,
// texts as text in the fonts the layout measured, clips as clip paths. Inverting needs the
// picture's pixels, so inverted lines and areas are left out, and so are block copies.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/font_measure.h"
#include "platform/stateful_canvas.h"

namespace zepo {

class SvgCanvas : public StatefulCanvas {
public:
    /// A picture of width x height units, one unit a pixel of device; measure names and
    /// measures the fonts and must outlive the canvas.
    SvgCanvas(const DeviceSize& device, int width, int height, const FontMeasure& measure,
              Cp1252View title = "ZEPO");

    /// The whole file with everything drawn so far; drawing may go on after.
    std::string document();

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
    /// Writes the strokes gathered so far as one path.
    void flushPath();
    /// The body ready for an element other than a stroke.
    std::string& element();

    int m_width;
    int m_height;
    const FontMeasure& m_measure;
    const FontFace* m_face = nullptr;
    std::string m_head;
    std::string m_body;
    std::string m_path;  ///< strokes not yet written, all in m_pathColour
    Colour m_pathColour = 0;
    std::size_t m_pathSegments = 0;
    std::optional<Rect> m_openClip;  ///< the clip of the open group, if one is open
    std::vector<Rect> m_clipPaths;   ///< clip path i + 1 is m_clipPaths[i]
};

}  // namespace zepo
