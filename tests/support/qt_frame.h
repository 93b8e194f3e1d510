#pragma once

// Brings up the real frame for a window test, as the program does at start-up: created, shown
// 1000 x 700, active, with its editor and plotter.

#include <QBackingStore>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "app/frame_window.h"
#include "app/program_services.h"
#include "app/qt_desktop.h"
#include "platform/millisecond_clock.h"
#include "state/app_state.h"

namespace zepo::test {

inline bool startFrame(FrameWindow& frame) {
    if (!frame.create()) return false;
    frame.resize(1000, 700);
    frame.show();
    frame.activateWindow();
    if (!QTest::qWaitForWindowActive(&frame)) return false;
    frame.startUp();
    return frame.editorWindow() && frame.plotterWindow();
}

/// The pixels of part of a widget as its window's backing store holds them.
inline QImage onScreen(const QWidget& w, const QRect& part) {
    QBackingStore* store = w.window()->backingStore();
    const auto* image = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    if (!image) return {};
    const double ratio = image->devicePixelRatio();
    const QPoint at = w.mapTo(w.window(), part.topLeft());
    return image->copy(QRect(QPoint(int(at.x() * ratio), int(at.y() * ratio)),
                             QSize(int(part.width() * ratio), int(part.height() * ratio))));
}

/// The program as the user meets it, on a manual clock: the real desktop owned by the real frame.
struct QtFrameApp {
    ManualClock clock;
    QtDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    FrameWindow frame{app};
    QtFrameApp() { desktop.setOwner(&frame); }
};

}  // namespace zepo::test
