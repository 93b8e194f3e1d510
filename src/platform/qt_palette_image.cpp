/*
 * Rebuilds an RGB32 picture as indexed pixels in one pass, numbering colours in the order they
 * first appear. When the format differs, an allocation fails or there are too many colours, the
 * caller gets the picture back unchanged.
 */
#include "platform/qt_palette_image.h"

#include <QList>

namespace zepo {
namespace {

constexpr qsizetype kMaxColours = 256;

/// Index 0 or 1 for every pixel, eight to a byte, the leftmost in the highest bit.
QImage packedToOneBit(const QImage& indexed) {
    QImage mono(indexed.size(), QImage::Format_Mono);
    if (mono.isNull()) return mono;
    // Bits are only ever set below, so the uninitialised rows must start at zero.
    mono.fill(0);
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* in = indexed.constScanLine(y);
        uchar* out = mono.scanLine(y);
        // Pixel 10, for example, sets bit 0x20 of byte 1.
        for (int x = 0; x < indexed.width(); ++x)
            if (in[x]) out[x >> 3] |= static_cast<uchar>(0x80u >> (x & 7));
    }
    return mono;
}

}  // namespace

QImage withColourTable(const QImage& picture) {
    if (picture.format() != QImage::Format_RGB32 || picture.isNull()) return picture;
    QImage indexed(picture.size(), QImage::Format_Indexed8);
    if (indexed.isNull()) return picture;
    QList<QRgb> table;
    // No colour has been seen yet; the empty-table test below makes the first pixel enter the
    // table even if it equals this start value.
    QRgb last = 0;
    uchar lastIndex = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            // Neighbours mostly share their colour: the table is searched only at a change.
            if (in[x] != last || table.isEmpty()) {
                last = in[x];
                const qsizetype found = table.indexOf(last);
                if (found >= 0) {
                    lastIndex = static_cast<uchar>(found);
                } else {
                    // Tested before adding, so the 257th colour gives up and an index never
                    // exceeds 255.
                    if (table.size() == kMaxColours) return picture;
                    lastIndex = static_cast<uchar>(table.size());
                    table.append(last);
                }
            }
            out[x] = lastIndex;
        }
    }
    // With at most two colours the indices are just 0 and 1, so each fits in a bit and the same
    // table serves both formats.
    QImage result = table.size() <= 2 ? packedToOneBit(indexed) : indexed;
    if (result.isNull()) return picture;
    result.setColorTable(table);
    result.setDotsPerMeterX(picture.dotsPerMeterX());
    result.setDotsPerMeterY(picture.dotsPerMeterY());
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

}  // namespace zepo
