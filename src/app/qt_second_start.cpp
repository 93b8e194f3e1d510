#include "app/qt_second_start.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

#include "app/qt_console.h"

#include "app/frame_window.h"
#include "app/qt_command_line.h"
#include "app/qt_start_file.h"
#include "files/unsaved_table.h"

namespace zepo {
namespace {

/// Long enough for a busy machine, short enough that a hung ZEPO is reported while the user
/// still waits for a window.
constexpr int kHandoverTimeoutMs = 5000;
/// How often a waiting file looks whether the program is free again.
constexpr int kRetryMs = 100;

}  // namespace

int handOverToRunningZepo(const CommandLine& line) {
    HandoverRequest request;
    request.display = displayName();
    // Absolute, as this process sees it: the running ZEPO has another working folder.
    if (!line.file.isEmpty())
        request.file = QFileInfo(line.file).absoluteFilePath().toStdString();  // UTF-8
    const HandoverResult result = handOver(instanceSocketPath(), request, kHandoverTimeoutMs);
    if (result == HandoverResult::Taken) return 0;
    const char* text = result == HandoverResult::OtherDisplay
                           ? "ZEPO läuft bereits auf einem anderen Bildschirm.\n"
                             "Bitte ZEPO dort beenden und hier noch einmal starten."
                           : "ZEPO läuft bereits, antwortet aber nicht.\n"
                             "Bitte das laufende ZEPO beenden und noch einmal starten.";
    printUtf8(stderr, "zepo: " + QString::fromUtf8(text).simplified() + "\n");
    QMessageBox::warning(nullptr, "ZEPO", QString::fromUtf8(text));
    return 1;
}

SecondStartReceiver::SecondStartReceiver(AppState& app, FrameWindow& frame)
    : m_app(app),
      m_frame(frame),
      m_server(instanceSocketPath(), displayName(), [this](const HandoverRequest& r) { take(r); }) {
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &SecondStartReceiver::loadWaiting);
}

void SecondStartReceiver::setReady() {
    m_ready = true;
    loadWaiting();
}

void SecondStartReceiver::take(const HandoverRequest& request) {
    raiseFrame();
    if (request.file.empty()) return;
    m_files.push_back(QString::fromStdString(request.file));
    loadWaiting();
}

void SecondStartReceiver::raiseFrame() {
    m_frame.setWindowState(m_frame.windowState() & ~Qt::WindowMinimized);
    m_frame.show();
    m_frame.raise();
    m_frame.activateWindow();
    // An open dialog or message stays in front of its frame.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

void SecondStartReceiver::loadWaiting() {
    if (m_files.empty() || m_loading) return;
    // A file loaded under a running command (a measurement, a dialog) would change its table.
    if (!m_ready || m_frame.commandRunning() || QApplication::activeModalWidget()) {
        m_retry.start();
        return;
    }
    m_retry.stop();
    m_loading = true;
    while (!m_files.empty()) {
        const QString file = m_files.front();
        m_files.pop_front();
        if (mayLeaveTable(m_app, Leaving::ForLoad)) loadStartFile(m_app, file);
    }
    m_loading = false;
}

}  // namespace zepo
