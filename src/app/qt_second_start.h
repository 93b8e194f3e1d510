#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>

#include "app/qt_instance_channel.h"

namespace zepo {

struct AppState;
class FrameWindow;
struct CommandLine;

/// A later start of the same user: hands its file, or only the wish to be seen, to the running
/// ZEPO (0); when that cannot be reached, a message box says so (1).
int handOverToRunningZepo(const CommandLine& line);

/// The running ZEPO's side: raises the frame at each later start and loads the file it brings
/// as "Laden ..." does, with the question about unsaved data first, once no command, dialog or
/// message box is running.
class SecondStartReceiver : public QObject {
public:
    SecondStartReceiver(AppState& app, FrameWindow& frame);
    /// Takes later starts from now on; false when the socket cannot be made.
    bool listen() { return m_server.listen(); }
    /// The frame has its document windows: files may be loaded from now on.
    void setReady();

private:
    void take(const HandoverRequest& request);
    void raiseFrame();
    void loadWaiting();

    AppState& m_app;
    FrameWindow& m_frame;
    InstanceServer m_server;
    std::deque<QString> m_files;
    QTimer m_retry;
    bool m_ready = false;
    bool m_loading = false;
};

}  // namespace zepo
