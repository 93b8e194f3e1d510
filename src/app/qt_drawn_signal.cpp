/*
 * Watches the application's events for the first paint inside a dialog and then writes one byte to
 * a descriptor whose number comes from the environment. The filter belongs to the application,
 * takes itself out at that paint and deletes itself after writing.
 */
#include "app/qt_drawn_signal.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#define ZEPO_WRITE _write
#else
#include <unistd.h>
#define ZEPO_WRITE ::write
#endif

namespace zepo {
namespace {

class DrawnDialogFilter : public QObject {
public:
    DrawnDialogFilter(QObject* parent, int fd) : QObject(parent), m_fd(fd) {}

    bool eventFilter(QObject* object, QEvent* event) override {
        // window() climbs to the top-level widget, so the paint of a button inside a dialog counts
        // too.
        if (event->type() == QEvent::Paint && object->isWidgetType() &&
            qobject_cast<QDialog*>(static_cast<QWidget*>(object)->window())) {
            // Said after the paint and its flush, from the next turn of the loop.
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                const char drawn = '1';
                (void)!ZEPO_WRITE(m_fd, &drawn, 1);
                deleteLater();
            });
        }
        return false;
    }

private:
    int m_fd;
};

}  // namespace

void signalFirstDrawnDialog(QApplication& app) {
    const char* text = std::getenv("ZEPO_DRAWN_FD");
    if (!text || !*text) return;
    char* end = nullptr;
    const long fd = std::strtol(text, &end, 10);
    // Trailing text refuses the value: "7x" leaves end at the x. A number too big for long is
    // clamped and fails the upper bound.
    if (*end != '\0' || fd < 0 || fd > 1023) return;
    app.installEventFilter(new DrawnDialogFilter(&app, static_cast<int>(fd)));
}

}  // namespace zepo
