#pragma once

// The fonts of the vector pictures, by LOGFONT in device pixels: each a Qt font named by the
// family that is actually drawn (a file names it for its viewers, which do not know this
// system's substitutions: "Courier New" is "Liberation Mono" here), with its metrics.

#include <QFont>
#include <QFontMetrics>
#include <memory>
#include <vector>

#include "platform/font_measure.h"

class QPaintDevice;

namespace zepo {

struct QtFontFace : FontFace {
    LogFont logFont;
    QFont font;
    QFontMetrics fontMetrics;
    QFontMetricsF unhinted;
};

class QtFontFaces : public FontMeasure {
public:
    /// Metrics in device's own pixels (a printer has many more per millimetre than a screen);
    /// without a device, as the image canvas measures.
    explicit QtFontFaces(const QPaintDevice* device = nullptr);
    ~QtFontFaces() override;

    const QtFontFace& face(const LogFont& font) const override;
    int textWidth(const FontFace& face, Cp1252View text) const override;
    double naturalWidth(const FontFace& face, Cp1252View text) const override;

private:
    const QPaintDevice* m_device;
    mutable std::vector<std::unique_ptr<QtFontFace>> m_faces;
};

}  // namespace zepo
