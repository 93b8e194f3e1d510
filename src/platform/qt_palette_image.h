#pragma once

#include <QImage>

namespace zepo {

/// The same pixels with a colour table when an RGB32 picture has few colours: one bit per pixel
/// for at most two, one byte for at most 256, otherwise the picture itself. A PNG of it decodes
/// to the very same colours, and writing one of a drawn diagram (black on white) takes a tenth
/// of the time: no filter search over three bytes per pixel, an eighth of the data to deflate.
QImage withColourTable(const QImage& picture);

}  // namespace zepo
