/*
 * Lets a second start pass its request to the instance already running, over a local socket whose
 * path is derived from the lock file's. handOver() connects, sends the encoded request and blocks
 * until an answer line or the deadline. On the other side accept() collects bytes until they
 * parse, compares the request's display with its own, answers, closes, and calls the handler later
 * from the event loop.
 */
#include "app/qt_instance_channel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace zepo {
namespace {

/// A client that sends nothing useful is dropped after this long.
constexpr int kRequestTimeoutMs = 5000;

}  // namespace

QString instanceLockPath() {
    const QString custom = qEnvironmentVariable("ZEPO_INSTANCE_LOCK");
    if (!custom.isEmpty()) return custom;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
    return dir + "/zepo-" + user + ".lock";
}

QString instanceSocketPath() {
    QString path = instanceLockPath();
    // "/tmp/zepo-me.lock" gives "/tmp/zepo-me.socket". A custom lock name without that ending is
    // kept whole and gets ".socket" added, so the two paths always differ.
    if (path.endsWith(".lock")) path.chop(5);
    return path + ".socket";
}

std::string displayName() {
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty()) {
        name = qgetenv("DISPLAY");
        // ":0" and ":0.0" are the same display.
        const qsizetype colon = name.lastIndexOf(':');
        // Only a dot after the last colon is a screen number: ":0.1" is cut to ":0", while in
        // "host.lan:0" the dot belongs to the host name and stays.
        const qsizetype dot = name.lastIndexOf('.');
        if (colon >= 0 && dot > colon) name.truncate(dot);
    }
    // The server compares this string for equality, so both starts have to build it here.
    return (QGuiApplication::platformName() + '|').toStdString() + name.toStdString();
}

InstanceServer::InstanceServer(QString socketPath, std::string ownDisplay, Handler handler)
    : m_path(std::move(socketPath)),
      m_display(std::move(ownDisplay)),
      m_handler(std::move(handler)) {
    // Has to be set before listen(), which creates the socket with these access rights.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &InstanceServer::accept);
}

bool InstanceServer::listen() {
    QLocalServer::removeServer(m_path);
    return m_server.listen(m_path);
}

void InstanceServer::accept() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // With the socket as context the timer dies with it, so a connection that has already
        // ended is not touched.
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
        // A request may come in several pieces. The lambda holds the buffer and the flag, so they
        // last across readyRead signals for as long as the connection does.
        auto received = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, received, answered] {
            // Bytes after a complete request are ignored, so one connection runs the handler at
            // most once.
            if (*answered) return;
            received->append(socket->readAll());
            HandoverRequest request;
            const HandoverParse parse = parseHandoverRequest(
                std::string_view(received->constData(), static_cast<size_t>(received->size())),
                request);
            if (parse == HandoverParse::NeedMore) return;
            *answered = true;
            if (parse == HandoverParse::Invalid) {
                socket->abort();
                return;
            }
            const bool here = request.display == m_display;
            const std::string_view answer = here ? kHandoverTaken : kHandoverOtherDisplay;
            socket->write(answer.data(), static_cast<qint64>(answer.size()));
            // Unlike abort(), this closes only after the pending answer has been written.
            socket->disconnectFromServer();
            // Later, from the event loop: the handler may ask a question, whose loop must not
            // run under this socket's signal. The answer is out before: the second start need
            // not wait for a question asked here.
            if (here) QTimer::singleShot(0, this, [this, request] { m_handler(request); });
        });
    }
}

HandoverResult handOver(const QString& socketPath, const HandoverRequest& request, int timeoutMs) {
    // One deadline covers connecting, writing and reading together; each wait gets only what is
    // left of it.
    const QDeadlineTimer deadline(timeoutMs);
    const std::string bytes = encodeHandoverRequest(request);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            // Not listening yet (it is starting) or not any more: try again shortly.
            QThread::msleep(50);
            continue;
        }
        socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Only a failed connection is tried again. Once connected, every path returns, so one call
        // never sends the request twice.
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            return HandoverResult::Unreachable;
        QByteArray answer;
        // The wait also fails when the server closes the connection, which ends the loop before
        // the deadline.
        while (!answer.endsWith('\n') && !deadline.hasExpired()) {
            if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
            answer += socket.readAll();
        }
        answer += socket.readAll();  // what came with the closing
        if (answer == kHandoverTaken.data()) return HandoverResult::Taken;
        if (answer == kHandoverOtherDisplay.data()) return HandoverResult::OtherDisplay;
        return HandoverResult::Unreachable;
    }
    return HandoverResult::Unreachable;
}

}  // namespace zepo
