#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/frame_window.h"
#include "files/unsaved_table.h"
#include "model/point_list.h"
#include "resources/command_ids.h"
#include "support/qt_frame.h"
#include "support/qt_modal.h"

namespace zepo {
namespace {

using test::whenModalAppears;

/// Answers the next message box by the button with this text, keeping its caption and text.
void answerBox(const QString& button, std::shared_ptr<QString> shown = {}) {
    // Runs only once a box is open, after answerBox has returned, so both captures are copies.
    whenModalAppears<QMessageBox>([button, shown](QMessageBox& box) {
        if (shown) *shown = box.windowTitle() + "|" + box.text();
        // The text must match with its mnemonic sign, so "&Ja" finds the button and "Ja" would
        // not.
        for (auto* b : box.findChildren<QPushButton*>())
            if (b->text() == button) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << button.toStdString();
        // Without this a wrong button name would leave the box open and the test waiting in it.
        box.reject();
    });
}

/// Counts (and cancels) every message box that opens while it lives.
class NoBoxExpected {
public:
    NoBoxExpected() {
        // The timer keeps firing inside the event loop of a modal box, so an unexpected box is
        // closed instead of blocking the test.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++boxes;
                box->reject();
            }
        });
        m_timer.start(1);
    }
    int boxes = 0;

private:
    QTimer m_timer;
};

// A file that cannot be opened gives an empty string, so a search in it fails the test.
std::string fileBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct UnsavedFrame : ::testing::Test {
    test::QtFrameApp program;
    AppState& app = program.app;
    FrameWindow& frame = program.frame;
    QWidget* editor = nullptr;

    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(test::startFrame(frame));
        editor = frame.editorWindow()->widget();
        editor->setFocus();
    }
    void TearDown() override {
        if (frame.isVisible()) {
            markTableSaved(app);  // nothing left to ask about
            frame.close();
        }
    }
    void reactivate() {
        frame.activateWindow();  // the offscreen platform does not hand activation back
        // An assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
    /// A value typed into A, row 1, as the user types it.
    void typeIntoA(const char* text) {
        QTest::keyClick(editor, Qt::Key_Right);
        QTest::keyClick(editor, Qt::Key_Escape);  // the text replaces the cell's value
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void altKey(Qt::Key key) { QTest::keyClick(editor, key, Qt::AltModifier); }
};

// Caption and text joined as answerBox records them. The sentence after this start depends on the
// action, so the cases with several actions compare only the start.
const QString kQuestionStart =
    QString::fromUtf8("ZEPO|Die Tabelle enthält ungesicherte Änderungen.");

TEST_F(UnsavedFrame, WithoutChangesEverythingEndsAsBefore) {
    NoBoxExpected guard;
    altKey(Qt::Key_Q);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(app.table);
    EXPECT_EQ(guard.boxes, 0);
}

TEST_F(UnsavedFrame, CancelKeepsTheProgramAndTheTable) {
    typeIntoA("42");
    struct Case {
        const char* name;
        std::function<void(UnsavedFrame&)> act;
    };
    // All cases share one frame and one table, so each also proves that the cancel before it left
    // the change in place.
    const std::vector<Case> cases = {
        {"Alt+Q", [](UnsavedFrame& f) { f.altKey(Qt::Key_Q); }},
        {"ENDE in the menu", [](UnsavedFrame& f) { f.frame.command(CmdExit); }},
        {"closing the frame", [](UnsavedFrame& f) { f.frame.close(); }},
        {"Neu", [](UnsavedFrame& f) { f.altKey(Qt::Key_N); }},
        {"Laden ...", [](UnsavedFrame& f) { f.altKey(Qt::Key_L); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = std::make_shared<QString>();
        answerBox("Abbrechen", shown);
        c.act(*this);
        EXPECT_TRUE(shown->startsWith(kQuestionStart)) << shown->toStdString();
        EXPECT_TRUE(frame.isVisible());
        ASSERT_TRUE(app.table);
        // Column 1 is A and values[0] its first row.
        EXPECT_EQ((*app.table)[1].values[0], 42);
        EXPECT_TRUE(tableModified(app));
        reactivate();
    }
}

TEST_F(UnsavedFrame, DiscardEndsWithoutSaving) {
    typeIntoA("42");
    auto shown = std::make_shared<QString>();
    answerBox("&Nein", shown);
    altKey(Qt::Key_Q);
    // Ending the program adds its own second sentence to the common start.
    EXPECT_EQ(*shown, kQuestionStart + "\n\nVor dem Beenden sichern?");
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(app.table);
}

TEST_F(UnsavedFrame, SaveWritesTheFileAndThenEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("MESSUNG.TXT");
    typeIntoA("42");
    answerBox("&Ja");
    // Two dialogs follow each other: the box answered above, then the file dialog. Both answers
    // have to be registered before close() is called.
    whenModalAppears<QFileDialog>([&](QWidget& d) {
        auto* edit = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(edit);
        edit->setText(path);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    frame.close();
    EXPECT_FALSE(frame.isVisible());
    // The value is written with six decimals, so the typed 42 is found as 42.000000.
    EXPECT_NE(fileBytes(path).find("42.000000"), std::string::npos);
}

TEST_F(UnsavedFrame, ASaveThatIsCancelledEndsNothing) {
    typeIntoA("42");
    answerBox("&Ja");
    // Saying yes and then leaving the file dialog counts as a cancel of the whole action, so no
    // new table may replace the old one.
    whenModalAppears<QFileDialog>([](QFileDialog& d) { d.reject(); });
    altKey(Qt::Key_N);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ((*app.table)[1].values[0], 42);
    EXPECT_EQ((*app.table)[0].count, 100);
}

/// Answers the next file dialog with path.
void chooseFileName(const QString& path) {
    whenModalAppears<QFileDialog>([path](QWidget& d) {
        auto* edit = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(edit);
        edit->setText(path);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

struct SavedFrame : UnsavedFrame {
    QTemporaryDir dir;
    QString path = dir.filePath("MESSUNG.TXT");
    /// Types text into the current cell, as the user types it, and moves down.
    void typeHere(const char* text) {
        QTest::keyClick(editor, Qt::Key_Escape);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void saveAs() {
        chooseFileName(path);
        altKey(Qt::Key_S);
    }
};

TEST_F(SavedFrame, SichernAlsHoldsTheValueJustTyped) {
    typeIntoA("4.000777");
    saveAs();
    EXPECT_EQ(fileBytes(path).substr(0, 19), "1.000000\t4.000777\r\n");
    EXPECT_FALSE(tableModified(app));
    EXPECT_EQ(app.currentPoints->y[0], 4.000777);
}

TEST_F(SavedFrame, AltQAndJaHoldTheValueJustTyped) {
    typeIntoA("4.000777");
    answerBox("&Ja");
    chooseFileName(path);
    altKey(Qt::Key_Q);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(fileBytes(path).substr(0, 19), "1.000000\t4.000777\r\n");
}

TEST_F(SavedFrame, AfterCuttingXASaveWritesNoOldPoints) {
    altKey(Qt::Key_D);  // X, where the cursor starts
    auto shown = std::make_shared<QString>();
    answerBox("OK", shown);
    saveAs();
    EXPECT_EQ(*shown, "ZEPO|Keine Daten");
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(tableModified(app));
}

TEST_F(SavedFrame, NeuEmptiesThePointListAsWell) {
    answerBox("OK");  // "Alle Einsstellungen ... gehen verloren!"
    altKey(Qt::Key_N);
    EXPECT_EQ(app.currentPoints->count, 0);
    reactivate();
    typeHere("3");
    QTest::keyClick(editor, Qt::Key_Up);
    QTest::keyClick(editor, Qt::Key_Right);
    typeHere("7");
    saveAs();
    EXPECT_EQ(fileBytes(path), "3.000000\t7.000000\r\n");
}

TEST_F(SavedFrame, WhatTheFileCannotHoldStaysUnsavedAndTheQuestionOffersTheExport) {
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Right);
    typeHere("12.5");  // column B, row 1
    saveAs();
    EXPECT_NE(fileBytes(path).find("1.000000\t1.000000\r\n"), std::string::npos);
    EXPECT_TRUE(tableModified(app));
    reactivate();

    // Ja saves X and A again and ends; the export holds the whole table.
    auto shown = std::make_shared<QString>();
    const QString csv = dir.filePath("GANZ.CSV");
    answerBox("&Tabelle exportieren ...", shown);
    chooseFileName(csv);
    altKey(Qt::Key_Q);
    EXPECT_TRUE(shown->contains("Nicht in der Datei (sie nimmt nur X und A auf): Spalte B."))
        << shown->toStdString();
    EXPECT_FALSE(frame.isVisible());
    EXPECT_NE(fileBytes(csv).find("12.5"), std::string::npos);
}

TEST_F(SavedFrame, AValueLeftInTheInputLineIsAskedAboutAndSaved) {
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::keyClicks(editor, "4.25");  // no Return
    auto shown = std::make_shared<QString>();
    answerBox("&Ja", shown);
    chooseFileName(path);
    altKey(Qt::Key_Q);
    EXPECT_TRUE(shown->startsWith(kQuestionStart)) << shown->toStdString();
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(fileBytes(path).substr(0, 19), "1.000000\t4.250000\r\n");
}

}  // namespace
}  // namespace zepo
