#include "app/qt_application.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QIcon>
#include <QLockFile>
#include <QTimer>
#include <QWindow>
#include <clocale>
#include <cstdio>
#include <memory>

#include "app/command_dispatch.h"
#include "app/frame_window.h"
#include "app/program_services.h"
#include "app/qt_accessibility.h"
#include "app/qt_command_line.h"
#include "app/qt_console.h"
#include "app/qt_desktop.h"
#include "app/qt_drawn_signal.h"
#include "app/qt_ending_signals.h"
#include "app/qt_instance_channel.h"
#include "app/qt_measurement_backends.h"
#include "app/qt_render_command.h"
#include "app/qt_second_start.h"
#include "app/qt_shipped_fonts.h"
#include "app/qt_start_file.h"
#include "app/qt_translations.h"
#include "files/recovery_start.h"
#include "platform/millisecond_clock.h"
#include "state/app_state.h"

namespace zepo {

int runApplication(int argc, char** argv) {
    useUtf8Console();
    // Help and version need no display: answered before the application object exists.
    const ProgramStart start = programStart(argc, argv);
    const CommandLine line = parseCommandLine(start.arguments);
    const QString fonts = shippedFontFolder(start.folder);
    if (line.action == StartAction::Render) return runRenderCommand(argc, argv, line.render, fonts);
    if (line.action != StartAction::Run) return answerWithoutWindow(line);

    QApplication qapp(argc, argv);
    registerFontsIn(fonts);
    // Qt took the locale from the environment; numbers are read and written in "C".
    std::setlocale(LC_NUMERIC, "C");
    installGermanQtTranslations(qapp);
    qapp.setWindowIcon(QIcon(":/zepo/ICON_1.png"));
    signalFirstDrawnDialog(qapp);
    installAccessibleInterfaces();

    QLockFile lock(instanceLockPath());
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) return handOverToRunningZepo(line);

    SteadyMillisecondClock clock;
    QtDesktop desktop;
    AppState app(clock, desktop, buildProgramServices,
                 static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    FrameWindow frame(app);
    desktop.setOwner(&frame);
    installMeasurementBackends(app);  // after setOwner: a dev-port notice needs its owner
    enableRecovery(app);              // the journal belongs to the holder of the lock
    SecondStartReceiver laterStarts(app, frame);
    if (!laterStarts.listen())
        std::fputs("zepo: Spätere Starts können diesem ZEPO nichts übergeben.\n", stderr);
    if (!frame.create()) return 0;
    const EndingSignals endings(qapp, app);
    frame.showMaximized();
    // A window manager maximises asynchronously; the document windows are sized from the
    // maximised client, so let the frame settle first (a bounded wait).
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000 &&
           !(frame.windowHandle() && frame.windowHandle()->isExposed() && frame.isMaximized()))
        qapp.processEvents(QEventLoop::AllEvents, 20);
    qapp.processEvents();
    // In one turn: a message box runs its own loop, in which anything posted separately
    // would open over it.
    QTimer::singleShot(0, &frame,
                       [&frame, &app, &line] { openStartDocuments(frame, app, line.file); });
    QTimer::singleShot(0, &frame, [&laterStarts] { laterStarts.setReady(); });
    return qapp.exec();
}

}  // namespace zepo
