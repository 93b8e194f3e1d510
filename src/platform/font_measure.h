#pragma once

// Where a canvas that writes a vector file gets its fonts' names and measures from: the same
// source the other canvases measure with, so that every picture of a drawing has one layout.

#include <string>

#include "platform/canvas.h"

namespace zepo {

/// A font in device pixels as a vector file names it: the family actually drawn, in UTF-8.
struct FontFace {
    std::string family;
    int pixelSize = 16;
    int weight = 400;  ///< 100 to 900, as CSS counts
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool fixedPitch = false;
    TextMetrics metrics;
};

class FontMeasure {
public:
    virtual ~FontMeasure() = default;
    /// The face of font (heights in device pixels); it lives as long as this measure.
    virtual const FontFace& face(const LogFont& font) const = 0;
    /// The advance of a cp1252 text in a face this measure gave.
    virtual int textWidth(const FontFace& face, Cp1252View text) const = 0;
    /// The advance a viewer that does not hint the glyphs gives the text; the layout's whole
    /// pixels may differ from it.
    virtual double naturalWidth(const FontFace& face, Cp1252View text) const {
        return textWidth(face, text);
    }
};

}  // namespace zepo
