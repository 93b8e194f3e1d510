// A full disk under the journal during a slow measurement, through the real frame and desktop
// on the manual clock: it is said once, while the run goes on, and no reading is lost to it.
// POSIX only: the full disk is a small tmpfs.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/journal_file.h"
#include "files/recovery_start.h"
#include "files/unsaved_table.h"
#include "measure/measure_fakes.h"
#include "measure/measurement_devices.h"
#include "resources/command_ids.h"
#include "small_disk.h"
#include "support/qt_frame.h"
#include "temp_dir.h"

namespace zepo {
namespace {

/// Notes each notice as it is shown, with the readings the box had given by then.
class NoticeWatch : public QObject {
public:
    explicit NoticeWatch(std::function<int()> readings) : m_readings(std::move(readings)) {
        qApp->installEventFilter(this);
    }
    ~NoticeWatch() override { qApp->removeEventFilter(this); }

    struct Shown {
        QString text;
        int readingsBefore;
        bool modal;
        bool active;
    };
    std::vector<Shown> shown;
    QPointer<QMessageBox> last;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() == QEvent::Show && box && box->objectName() == "NOTICE") {
            shown.push_back({box->text(), m_readings(), box->isModal(), box->isActiveWindow()});
            last = box;
        }
        return false;
    }

private:
    std::function<int()> m_readings;
};

/// Answers every message box the run waits for with OK, keeping their texts.
class BoxAnswers {
public:
    BoxAnswers() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            texts.push_back(box->text());
            for (auto* b : box->findChildren<QPushButton*>())
                if (b->text() == "OK") return b->click();
            box->reject();
        });
        m_timer.start(1);
    }
    std::vector<QString> texts;

private:
    QTimer m_timer;
};

TEST(JournalNotice, AFullDiskDuringASlowMeasurementIsSaidOnceAndTheRunGoesOn) {
    test::TempDir dir;
    test::SmallDisk disk(dir.file("small"));
    if (!disk.mounted()) GTEST_SKIP() << "no file system of its own can be mounted here";
    // Room for the journal's whole table and some readings after it, not for all of them.
    std::ofstream(dir.file("small/filler"), std::ios::binary) << std::string(4096, 'x');

    test::QtFrameApp program;
    AppState& app = program.app;
    ASSERT_TRUE(test::startFrame(program.frame));
    useRecoveryFolder(app, dir.file("small/zepo"), currentUserId());

    constexpr int kReadings = 200;
    test::FakeBoxBackend::Shared wire;
    BoxOptions options;
    options.inputs[0] = test::constantRaw(102);
    auto backend = std::make_unique<test::FakeBoxBackend>(program.clock, options, wire);
    const test::FakeBoxBackend* box = backend.get();
    app.devices.serial.setBackend(std::move(backend));
    auto keys = std::make_unique<test::TimedKeys>(program.clock);
    const double interval = app.measurement.intervalSeconds;
    keys->press(program.clock.nowMs() + static_cast<uint32_t>((kReadings - 0.5) * interval * 1000));
    app.devices.setAbortKey(std::move(keys));

    const NoticeWatch watch([box] { return box->box.readings(); });
    BoxAnswers boxes;
    program.frame.command(CmdStart);

    EXPECT_EQ(boxes.texts, (std::vector<QString>{"Langsam-Messung Start.\n\n(Abbruch mit Taste)",
                                                 "Messung beendet."}));
    EXPECT_EQ(box->box.readings(), kReadings);
    EXPECT_EQ((*app.table)[1].values[kReadings - 1], 2.0);
    ASSERT_EQ(watch.shown.size(), 1u);
    const NoticeWatch::Shown& notice = watch.shown[0];
    EXPECT_TRUE(notice.text.contains("hat keinen freien Platz mehr")) << notice.text.toStdString();
    EXPECT_GT(notice.readingsBefore, 1);          // it came when the disk filled ...
    EXPECT_LT(notice.readingsBefore, kReadings);  // ... while the run went on
    EXPECT_FALSE(notice.modal);
    EXPECT_FALSE(notice.active);  // the keys stayed with the editor
    ASSERT_TRUE(watch.last);
    EXPECT_TRUE(watch.last->isVisible());  // there to be read after the run
    watch.last->close();
    markTableSaved(app);
    program.frame.close();
}

}  // namespace
}  // namespace zepo

#endif  // _WIN32
