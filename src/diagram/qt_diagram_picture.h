#pragma once

// The diagram as a picture file, drawn as a diagram window paints its client area: a PNG of
// the window's own pixels, or SVG and PDF vector pictures in which texts stay text.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include "platform/canvas.h"
#include "platform/picture_format.h"

namespace zepo {

struct AppState;

/// The client area of a diagram window of size device pixels on device, as the plotter's
/// paint draws it (the strip of app.frame.menuBarHeight, scaled by stripScale, left empty).
QImage drawDiagramImage(AppState& app, QSize size, const DeviceSize& device,
                        double stripScale = 1.0);

/// The bytes of a picture file of a diagram window whose client area is size logical pixels:
/// a PNG at size times devicePixelRatio, SVG (written by the SVG canvas) and PDF (through the
/// painter-backed canvas) in units of one pixel. Empty when the picture could not be made. The
/// drawing's mapping is not kept: app.diagramState is as it was before.
QByteArray diagramPicture(AppState& app, PictureFormat format, QSize size,
                          double devicePixelRatio = 1.0);

}  // namespace zepo
