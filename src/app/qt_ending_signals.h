#pragma once

// The ends the desktop or a terminal asks for: SIGTERM at logout or shutdown, SIGHUP when the
// terminal closes, and the session manager's request to save before the session ends.

#include <QObject>
#include <QSocketNotifier>

class QApplication;

namespace zepo {

struct AppState;

/// While it lives, SIGTERM and SIGHUP end the event loop with 128 + the signal's number, the
/// table's latest changes in the journal and on the disk; the commit-data request asks the
/// unsaved-data question where the session manager lets it, and keeps the journal otherwise.
class EndingSignals : public QObject {
public:
    EndingSignals(QApplication& qapp, AppState& app);
    ~EndingSignals() override;
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

private:
    void arrived();

    QApplication& m_qapp;
    AppState& m_app;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace zepo
