// The yardstick of render_bench: the least a Qt program does to write a PNG without a display
// (start on the offscreen platform, a white 1200 x 800 picture, the file, exit).
#include <QGuiApplication>
#include <QImage>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage image(1200, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
