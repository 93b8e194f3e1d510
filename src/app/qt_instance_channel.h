#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

#include "app/instance_handover.h"

namespace zepo {

/// The lock that makes ZEPO run once per user; ZEPO_INSTANCE_LOCK names another file (tests
/// run side by side).
QString instanceLockPath();
/// The socket on which the holder of the lock takes later starts: beside the lock, in the
/// user's runtime folder.
QString instanceSocketPath();
/// The display this process shows its windows on, as the platform names it.
std::string displayName();

/// The running ZEPO's end of the socket: answers each request and hands it on.
class InstanceServer : public QObject {
public:
    using Handler = std::function<void(const HandoverRequest&)>;
    InstanceServer(QString socketPath, std::string ownDisplay, Handler handler);
    /// Listens, for this user only; the caller holds the lock, so a socket left there is a
    /// dead ZEPO's and is removed first.
    bool listen();

private:
    void accept();

    QLocalServer m_server;
    QString m_path;
    std::string m_display;
    Handler m_handler;
};

enum class HandoverResult {
    Taken,         ///< the running ZEPO has the request
    OtherDisplay,  ///< it runs on another display and cannot show anything here
    Unreachable,   ///< no answer within the time
};

/// The second start's end: sends the request and waits for the answer, retrying the connection
/// while the running ZEPO may still be starting.
HandoverResult handOver(const QString& socketPath, const HandoverRequest& request, int timeoutMs);

}  // namespace zepo
