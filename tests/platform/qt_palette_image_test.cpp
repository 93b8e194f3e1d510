// A picture with few colours is written with a colour table and reads back to the same pixels.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "platform/qt_palette_image.h"

namespace zepo {
namespace {

/// A width x height picture of the given number of colours, each pixel another colour than
/// the one before, so that rows also end inside a byte.
QImage pictureOf(int width, int height, int colours) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int k = (x + y * width) % colours;
            image.setPixel(x, y, qRgb(k * 37 % 256, k % 256, 255 - k / 2));
        }
    return image;
}

QImage throughPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    QImage read;
    EXPECT_TRUE(read.loadFromData(bytes, "PNG"));
    return read;
}

TEST(PaletteImage, FewColoursGetATableAndThePngKeepsEveryPixel) {
    struct Case {
        const char* name;
        int width, height, colours;
        QImage::Format format;
    };
    const Case cases[] = {
        {"one colour", 5, 3, 1, QImage::Format_Mono},
        {"black on white, rows ending inside a byte", 13, 9, 2, QImage::Format_Mono},
        {"two colours, whole bytes", 64, 4, 2, QImage::Format_Mono},
        {"three colours", 17, 11, 3, QImage::Format_Indexed8},
        {"the most a byte holds", 300, 20, 256, QImage::Format_Indexed8},
        {"one colour too many", 300, 20, 257, QImage::Format_RGB32},
        {"one pixel", 1, 1, 1, QImage::Format_Mono},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture = pictureOf(c.width, c.height, c.colours);
        picture.setDotsPerMeterX(3780);
        picture.setDotsPerMeterY(7559);
        const QImage reduced = withColourTable(picture);
        EXPECT_EQ(reduced.format(), c.format);
        EXPECT_EQ(reduced.convertToFormat(QImage::Format_RGB32), picture);
        EXPECT_EQ(reduced.dotsPerMeterX(), 3780);
        EXPECT_EQ(reduced.dotsPerMeterY(), 7559);
        const QImage read = throughPng(reduced);
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), picture);
    }
}

TEST(PaletteImage, OtherFormatsAndNullPicturesStayAsTheyAre) {
    QImage argb(4, 4, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 20, 30, 40));
    EXPECT_EQ(withColourTable(argb).format(), QImage::Format_ARGB32);
    EXPECT_TRUE(withColourTable(QImage()).isNull());
}

}  // namespace
}  // namespace zepo
