#pragma once

// zepo-sim as a child process of a benchmark: its first line of output names the
// pseudo-terminal it plays the box on. Found beside the benchmark in the build tree, unless
// ZEPO_SIM_PATH names it.

#include <QCoreApplication>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zepo::bench {

class SimChild {
public:
    explicit SimChild(std::vector<std::string> args) {
        std::string program = simPath();
        int out[2];
        if (::pipe(out) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            std::vector<char*> argv{program.data()};
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            std::_Exit(127);
        }
        ::close(out[1]);
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n')
            path += c;
        ::close(out[0]);
    }
    ~SimChild() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    SimChild(const SimChild&) = delete;
    SimChild& operator=(const SimChild&) = delete;

    /// The pseudo-terminal; empty when the simulator did not come up.
    std::string path;

private:
    /// Needs the application object (for the benchmark's own folder).
    static std::string simPath() {
        const char* named = std::getenv("ZEPO_SIM_PATH");
        return named ? named
                     : QCoreApplication::applicationDirPath().toStdString() + "/../tools/zepo-sim";
    }

    pid_t m_pid = -1;
};

}  // namespace zepo::bench
