#pragma once

// zepo-sim as a child process on its own pseudo-terminal, for the shell tests and the
// benchmark.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace zepo::test {

class SimProcess {
public:
    /// Starts zepo-sim with args plus a log file; false when it did not come up.
    bool start(const QStringList& args) {
        if (!m_dir.isValid()) return false;
        m_process.setProgram(QStringLiteral(ZEPO_SIM_PATH));
        m_process.setArguments(QStringList(args) << QStringLiteral("--log=") + logPath());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(5000)) return false;
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(5000)) return false;
        path = QString::fromUtf8(m_process.readLine()).trimmed().toStdString();
        return !path.empty();
    }
    /// Stops the simulator (if it still runs) and returns its log.
    std::vector<std::string> stop() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(5000);
        }
        std::vector<std::string> lines;
        std::ifstream in(logPath().toStdString());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    ~SimProcess() { stop(); }

    std::string path;

private:
    QString logPath() const { return m_dir.filePath(QStringLiteral("sim.log")); }

    QTemporaryDir m_dir;
    QProcess m_process;
};

}  // namespace zepo::test
