#include "diagram/full_screen_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

namespace zepo {

FullScreenWidget::FullScreenWidget(AppState& app) : DiagramWidget(app) {
    setObjectName("FULL");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
}

void FullScreenWidget::keyPressEvent(QKeyEvent* event) {
    // A modifier alone is not yet a key: Ctrl may still be held from the Ctrl+B that opened us.
    switch (event->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
            event->ignore();
            return;
        default:
            close();
    }
}

void FullScreenWidget::mousePressEvent(QMouseEvent*) {
    close();
}

void openFullScreenWindow(AppState& app) {
    auto* window = new FullScreenWidget(app);
    window->setGeometry(0, 0, 640, 400);
    // A maximised pop-up covers the task bars too; a maximised window here would leave them.
    if (QScreen* screen = QGuiApplication::primaryScreen()) window->setGeometry(screen->geometry());
    window->showFullScreen();
    window->activateWindow();
    window->setFocus();
}

}  // namespace zepo
