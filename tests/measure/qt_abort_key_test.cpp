#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <vector>

#include "measure/qt_abort_key.h"
#include "platform/millisecond_clock.h"

namespace zepo {
namespace {

/// A window that remembers what reached it.
class Probe : public QWidget {
public:
    Probe() {
        setFocusPolicy(Qt::StrongFocus);
        resize(100, 80);
        auto* action = new QAction(this);
        action->setShortcut(Qt::Key_F1);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this] { ++commands; });
    }
    struct Key {
        QEvent::Type type;
        int key;
        QString text;
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;
    int clicks = 0;
    int paints = 0;
    int commands = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override { keys.push_back({e->type(), e->key(), e->text()}); }
    void keyReleaseEvent(QKeyEvent* e) override {
        keys.push_back({e->type(), e->key(), e->text()});
    }
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        ++paints;
    }
};

struct AbortKeyTest : ::testing::Test {
    Probe probe;
    QtAbortKey abortKey;
    void SetUp() override {
        probe.show();
        probe.activateWindow();
        probe.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
        QCoreApplication::processEvents();
        probe.paints = 0;
    }
};

TEST_F(AbortKeyTest, TheFirstKeyDownIsTakenTheRestReachTheWindowAfterwards) {
    abortKey.begin();
    EXPECT_FALSE(abortKey.pending());
    QTest::keyClick(&probe, Qt::Key_X);
    QTest::keyClick(&probe, Qt::Key_Y);
    EXPECT_TRUE(probe.keys.empty());
    EXPECT_TRUE(abortKey.pending());
    EXPECT_TRUE(abortKey.pending());  // looking does not remove
    EXPECT_TRUE(abortKey.take());
    EXPECT_TRUE(probe.keys.empty());
    abortKey.end();
    EXPECT_TRUE(probe.keys.empty());  // posted: they come once the operation has returned
    QCoreApplication::processEvents();
    const std::vector<Probe::Key> expected = {
        {QEvent::KeyPress, Qt::Key_unknown, "x"},  // the key down was taken, its character stays
        {QEvent::KeyRelease, Qt::Key_X, "x"},
        {QEvent::KeyPress, Qt::Key_Y, "y"},
        {QEvent::KeyRelease, Qt::Key_Y, "y"},
    };
    EXPECT_EQ(probe.keys, expected);
}

TEST_F(AbortKeyTest, NoOtherInputMeanwhileButPaintsAreServed) {
    abortKey.begin();
    QTest::mouseClick(&probe, Qt::LeftButton);
    QTest::keyClick(&probe, Qt::Key_F1);
    probe.update();
    EXPECT_TRUE(abortKey.pending());
    EXPECT_EQ(probe.clicks, 0);
    EXPECT_EQ(probe.commands, 0);
    EXPECT_GT(probe.paints, 0);
    EXPECT_TRUE(abortKey.take());  // F1 has no character: its key down is one message
    abortKey.end();
    QCoreApplication::processEvents();
    EXPECT_EQ(probe.commands, 0);
    ASSERT_EQ(probe.keys.size(), 1u);
    EXPECT_EQ(probe.keys[0].type, QEvent::KeyRelease);
    // Afterwards input works again.
    QTest::mouseClick(&probe, Qt::LeftButton);
    EXPECT_EQ(probe.clicks, 1);
    QTest::keyClick(&probe, Qt::Key_F1);
    EXPECT_EQ(probe.commands, 1);
}

/// A long operation's sleep on the real clock: a key that comes ends it at once, a paint the
/// window needs is served meanwhile, a deadline already past does not block.
TEST_F(AbortKeyTest, ASleepInALongOperationEndsAtAKeyAndServesPaints) {
    SteadyMillisecondClock clock;
    LongOperationScope operation(abortKey);
    const auto t0 = std::chrono::steady_clock::now();
    abortKey.sleepUntil(clock, clock.nowMs() - 10);  // past: at once, whatever waits

    probe.update();
    QCoreApplication::postEvent(&probe, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, "a"));
    // A far deadline: only what comes may end this sleep.
    abortKey.sleepUntil(clock, clock.nowMs() + 60000);
    EXPECT_TRUE(abortKey.pending());
    EXPECT_GE(probe.paints, 1);
    EXPECT_TRUE(probe.keys.empty());  // collected, not delivered
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
}

TEST_F(AbortKeyTest, OutsideAnOperationTakeDiscardsOnlyWhatItTakes) {
    EXPECT_FALSE(abortKey.pending());
    EXPECT_FALSE(abortKey.take());
    abortKey.begin();
    abortKey.begin();  // nested
    QTest::keyClick(&probe, Qt::Key_A);
    abortKey.end();
    QCoreApplication::processEvents();
    EXPECT_TRUE(probe.keys.empty());
    abortKey.end();
    QCoreApplication::processEvents();
    EXPECT_EQ(probe.keys.size(), 2u);
}

TEST_F(AbortKeyTest, TheReleaseOfAKeyPressedBeforeIsNoNewKey) {
    QTest::keyPress(&probe, Qt::Key_Return);  // closes the start box, say
    abortKey.begin();
    QTest::keyRelease(&probe, Qt::Key_Return);
    EXPECT_FALSE(abortKey.pending());
    EXPECT_EQ(probe.keys.size(), 2u);  // it went on to the window
    abortKey.end();
}

TEST_F(AbortKeyTest, AMessageBoxOfTheOperationTakesItsInput) {
    abortKey.begin();
    QTest::keyClick(&probe, Qt::Key_Q);
    QDialog box(&probe);
    box.setModal(true);
    QPushButton* ok = new QPushButton("OK", &box);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    QTimer::singleShot(0, &box, [&] {
        QTest::mouseClick(ok, Qt::LeftButton);  // would be dropped if the filter held it
        if (box.isVisible()) box.reject();
    });
    EXPECT_EQ(box.exec(), QDialog::Accepted);
    EXPECT_TRUE(abortKey.take());
    abortKey.end();
    QCoreApplication::processEvents();
    ASSERT_EQ(probe.keys.size(), 2u);
    EXPECT_EQ(probe.keys[0].key, Qt::Key_unknown);
}

}  // namespace
}  // namespace zepo
