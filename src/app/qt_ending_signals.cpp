#include "app/qt_ending_signals.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

#include "files/unsaved_table.h"
#include "state/app_state.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace zepo {
namespace {

#ifndef _WIN32
/// The handler's end of the pair; a handler may only write(2), so the loop does the rest.
int g_signalWriteEnd = -1;
int g_signalReadEnd = -1;

extern "C" void onEndingSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    if (g_signalWriteEnd >= 0) (void)!::write(g_signalWriteEnd, &byte, 1);
    errno = saved;
}
#endif

/// The session manager's commit-data request as the core answers it.
class SessionManagerRequest : public SessionEndRequest {
public:
    explicit SessionManagerRequest(QSessionManager& manager) : m_manager(manager) {}
    bool allowsInteraction() override { return m_manager.allowsInteraction(); }
    void release() override { m_manager.release(); }
    void cancel() override { m_manager.cancel(); }

private:
    QSessionManager& m_manager;
};

}  // namespace

EndingSignals::EndingSignals(QApplication& qapp, AppState& app) : m_qapp(qapp), m_app(app) {
    QObject::connect(&qapp, &QGuiApplication::commitDataRequest, this,
                     [this](QSessionManager& manager) {
                         SessionManagerRequest request(manager);
                         answerSessionEnd(m_app, request);
                     });
#ifndef _WIN32
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) return;
    g_signalWriteEnd = ends[0];
    g_signalReadEnd = ends[1];
    m_notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, this);
    QObject::connect(m_notifier, &QSocketNotifier::activated, this, [this] { arrived(); });
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
#endif
}

EndingSignals::~EndingSignals() {
#ifndef _WIN32
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
    if (g_signalWriteEnd >= 0) ::close(g_signalWriteEnd);
    if (g_signalReadEnd >= 0) ::close(g_signalReadEnd);
    g_signalWriteEnd = g_signalReadEnd = -1;
#endif
}

void EndingSignals::arrived() {
#ifndef _WIN32
    unsigned char number = 0;
    if (::read(g_signalReadEnd, &number, 1) != 1) return;
    // The table stays unsaved: it waits in the journal, on the disk, for the next start.
    keepForNextStart(m_app);
    const int code = 128 + number;
    m_qapp.exit(code);
    // A dialog or a long operation that runs its own loop does not end with the main loop;
    // the journal is on the disk by now, so a loop that is still going is cut short.
    QTimer::singleShot(1000, [code] { ::_exit(code); });
#endif
}

}  // namespace zepo
