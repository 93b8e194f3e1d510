// The start-up benchmark's signal: one byte on the named descriptor once a dialog has been
// painted, none for other windows, and nothing at all without the variable. The pipes are
// POSIX ones; the signal itself is the same on Windows.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/qt_drawn_signal.h"

namespace zepo {
namespace {

/// The bytes waiting on the pipe after the loop has run its posted work.
std::string waitingBytes(int fd) {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    std::string bytes;
    char c = 0;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, 0) == 1 && ::read(fd, &c, 1) == 1)
        bytes += c;
    return bytes;
}

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        ::close(fds[0]);
        ::close(fds[1]);
        ::unsetenv("ZEPO_DRAWN_FD");
    }
    int fds[2] = {-1, -1};
};

TEST(DrawnSignal, OneByteOnceTheFirstDialogIsPainted) {
    Pipe pipe;
    ::setenv("ZEPO_DRAWN_FD", std::to_string(pipe.fds[1]).c_str(), 1);
    signalFirstDrawnDialog(*qApp);
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    EXPECT_EQ(waitingBytes(pipe.fds[0]), "") << "a window that is no dialog";
    QDialog dialog(&window);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.repaint();
    EXPECT_EQ(waitingBytes(pipe.fds[0]), "1");
    dialog.repaint();
    EXPECT_EQ(waitingBytes(pipe.fds[0]), "") << "said once";
}

TEST(DrawnSignal, NothingWithoutTheVariableOrWithOneThatIsNoDescriptor) {
    for (const char* form : {"", "%dx", "x%d", "-%d", "%d.0"}) {
        SCOPED_TRACE(form);
        Pipe pipe;
        // Each names the pipe's descriptor among other characters: a loose reading would write.
        char value[32];
        std::snprintf(value, sizeof value, form, pipe.fds[1]);
        if (*value) ::setenv("ZEPO_DRAWN_FD", value, 1);
        signalFirstDrawnDialog(*qApp);
        QDialog dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.repaint();
        EXPECT_EQ(waitingBytes(pipe.fds[0]), "");
    }
}

}  // namespace
}  // namespace zepo

#endif  // _WIN32
