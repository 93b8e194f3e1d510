// The yardstick of startup_bench: the least a Qt program does to show a window with a line of
// text (start on the platform, the system's fonts, a maximised window, its first paint), then
// it says so on the descriptor in ZEPO_DRAWN_FD and waits to be ended, as ZEPO does. Without
// the text no font would be looked for at all, which no real window gets away with.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdlib>

#include <unistd.h>

namespace {

class Window : public QLabel {
public:
    Window() : QLabel("Messwerte") {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (m_drawn) return;
        m_drawn = true;
        QTimer::singleShot(0, this, [] {
            const char* fd = std::getenv("ZEPO_DRAWN_FD");
            const char drawn = '1';
            if (fd) (void)!::write(std::atoi(fd), &drawn, 1);
        });
    }

private:
    bool m_drawn = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.showMaximized();
    return app.exec();
}
