/*
 * Runs dialogs built from templates in Qt's own event loop and checks them as a user would meet
 * them: text, focus, keys, results and remembered place. Most tests pass a lambda to runWith,
 * which queues it so that it acts inside the modal loop; the lambda also has to close the dialog,
 * since run() blocks until then. What the procedure copied out is checked after run() has
 * returned. The QtDesktop dialog tests queue a timer themselves and find the open window as the
 * active modal widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "app/qt_desktop.h"
#include "platform/dialog_template.h"
#include "platform/qt_dialog_builder.h"
#include "platform/text_encoding.h"
#include "state/dialog_runner.h"

namespace zepo {
namespace {

// Places and sizes are in dialog units, not pixels. A kGroup control starts a group that lasts
// until the next kGroup, so 201 and 202 belong together and the check box 301 stands outside them.
constexpr ControlTemplate kControls[] = {
    {ControlKind::Edit, 101, "", 10, 10, 80, 12, kTabStop},
    {ControlKind::RadioButton, 201, "eins", 10, 30, 40, 10, kGroup},
    {ControlKind::RadioButton, 202, "zwei", 10, 42, 40, 10},
    {ControlKind::CheckBox, 301, "Gitter", 60, 30, 40, 10, kGroup},
    {ControlKind::DefPushButton, 1, "OK", 10, 60, 40, 14, kGroup},
    {ControlKind::PushButton, 2, "Abbrechen", 60, 60, 40, 14},
};
constexpr DialogTemplate kTemplate{99, "Probe", 20, 20, 120, 80, "helv", 8, kControls};

/// Copies the edit into text on OK.
class EditDialog : public CommonDialog {
public:
    // The string is held by reference and written on OK, so it must outlive the procedure.
    EditDialog(RememberedDialogState& m, std::string& text) : CommonDialog(m), m_text(text) {}

protected:
    // Starts with 202 checked, so a radio value of 201 after OK can only come from the user's
    // action.
    void fillControls(DialogControls& c) override {
        c.setItemText(101, Cp1252View(m_text));
        c.checkRadioButton(201, 202, 202);
    }
    bool readControls(DialogControls& c) override {
        m_text = c.itemText(101);
        // Only 201 is asked; this relies on one of the two being checked, as fillControls sees to.
        radio = c.isChecked(201) ? 201 : 202;
        return true;
    }

public:
    // 0 is neither button's id, so it shows that readControls has not run.
    int radio = 0;

private:
    std::string& m_text;
};

/// Runs a dialog and lets user() act on it once it is up.
int runWith(QtDialog& dialog, std::function<void(QtDialog&)> user) {
    // A zero timer fires only once an event loop runs, which here is the one inside run(). With
    // the dialog as context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, user] { user(dialog); });
    return dialog.run();
}

TEST(QtDialogBuilder, ControlsAreFoundByIdAtTheirDialogUnitPlaces) {
    RememberedDialogState memory;
    std::string text = cp1252("Meßpunkte");
    EditDialog procedure(memory, text);
    QtDialog dialog(kTemplate, procedure, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(dialog.control(101));
    ASSERT_TRUE(edit);
    // The expected rectangle goes through toPixels because the size of a dialog unit in pixels
    // depends on the font.
    EXPECT_EQ(edit->geometry(), dialog.toPixels(10, 10, 80, 12));
    EXPECT_TRUE(qobject_cast<QPushButton*>(dialog.control(1))->isDefault());
    EXPECT_EQ(dialog.windowTitle(), "Probe");
    const int result = runWith(dialog, [](QtDialog& d) {
        auto* e = qobject_cast<QLineEdit*>(d.control(101));
        EXPECT_EQ(e->text(), QString::fromUtf8("Meßpunkte"));
        // Typing replaces a selection; without this the new word would be added to the preset
        // text.
        e->selectAll();
        for (const QChar ch : QString::fromUtf8("Größe")) {  // as the keyboard sends them
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(e, &press);
        }
        QTest::mouseClick(qobject_cast<QRadioButton*>(d.control(201)), Qt::LeftButton);
        // Return in a line edit presses the default button, so this also covers the way from the
        // keyboard to OK.
        QTest::keyClick(e, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(text, cp1252("Größe"));
    EXPECT_EQ(procedure.radio, 201);
}

/// Checks the buttons named in checked and disables those in disabled when the dialog starts.
struct CheckingProcedure : DialogProcedure {
    std::vector<int> checked;
    std::vector<int> disabled;
    // Checks before it disables, so one id can stand in both lists and end up checked but
    // disabled, as the last case below needs.
    void onInit(DialogControls& c) override {
        for (int id : checked)
            c.setChecked(id, true);
        for (int id : disabled)
            c.enableItem(id, false);
    }
};

TEST(QtDialogBuilder, TabEntersAGroupOfRadioButtonsAtItsCheckedOne) {
    // Only the first button of each radio group has kTabStop, yet Tab must land on the checked
    // one, which may be 202, 203 or 212 without that flag.
    constexpr ControlTemplate controls[] = {
        {ControlKind::RadioButton, 201, "eins", 10, 10, 40, 10, kGroup | kTabStop},
        {ControlKind::RadioButton, 202, "zwei", 10, 22, 40, 10},
        {ControlKind::RadioButton, 203, "drei", 10, 34, 40, 10},
        {ControlKind::RadioButton, 211, "COM&1", 60, 10, 40, 10, kGroup | kTabStop},
        {ControlKind::RadioButton, 212, "COM&2", 60, 22, 40, 10},
        {ControlKind::Edit, 101, "", 60, 40, 40, 12, kGroup | kTabStop},
        {ControlKind::DefPushButton, IDOK, "OK", 10, 60, 40, 14, kGroup | kTabStop},
    };
    const DialogTemplate t{98, "Gruppen", 20, 20, 120, 80, "helv", 8, controls};
    struct Case {
        std::vector<int> checked;
        std::vector<int> disabled;
        std::vector<int> focusByTab;      ///< the first focus, then each Tab's
        std::vector<int> focusByBacktab;  ///< the last of focusByTab, then each Shift+Tab's
    };
    // In the first case Tab goes 202, 212, 101, OK and wraps to 202: one stop for each group. In
    // the second nothing is checked in the COM group, so Tab enters it at its first button, 211.
    const Case cases[] = {
        {{202, 212}, {}, {202, 212, 101, IDOK, 202}, {202, IDOK, 101, 212, 202}},
        {{203}, {}, {203, 211, 101}, {101, 211, 203, IDOK}},
        {{}, {}, {201, 211, 101}, {101, 211, 201, IDOK}},
        // A checked button that is disabled leaves the group to its first enabled one.
        {{201}, {201}, {202, 211, 101}, {101, 211, 202, IDOK}},
    };
    for (const Case& c : cases) {
        CheckingProcedure procedure;
        procedure.checked = c.checked;
        procedure.disabled = c.disabled;
        QtDialog dialog(t, procedure, nullptr);
        std::vector<int> byTab, byBacktab;
        // Gives 0 when none of the listed controls has the focus.
        const auto focusId = [&dialog] {
            for (int id : {201, 202, 203, 211, 212, 101, int(IDOK)})
                if (dialog.control(id)->hasFocus()) return id;
            return 0;
        };
        runWith(dialog, [&](QtDialog& d) {
            d.activateWindow();  // the offscreen platform does not hand activation back
            // hasFocus() is true only in an active window, so no focus may be read before this.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            byTab.push_back(focusId());
            // Starts at 1 because entry 0 is the focus before any Tab, recorded just above.
            for (std::size_t i = 1; i < c.focusByTab.size(); ++i) {
                // The focus widget is asked for anew on each round, as every key press may have
                // moved it.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                byTab.push_back(focusId());
            }
            for (std::size_t i = 1; i < c.focusByBacktab.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                byBacktab.push_back(focusId());
            }
            d.endDialog(IDCANCEL);
        });
        // The backward walk starts where the forward one ended, and the loop records only what
        // follows. The starting id is put in front so that the list lines up with focusByBacktab.
        byBacktab.insert(byBacktab.begin(), c.focusByTab.back());
        EXPECT_EQ(byTab, c.focusByTab);
        EXPECT_EQ(byBacktab, c.focusByBacktab);
    }
}

TEST(QtDialogBuilder, ArrowKeysMoveTheCheckAndTabFollowsIt) {
    RememberedDialogState memory;
    std::string text;
    EditDialog procedure(memory, text);  // checks 202
    QtDialog dialog(kTemplate, procedure, nullptr);
    runWith(dialog, [](QtDialog& d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.control(202)->setFocus(Qt::TabFocusReason);
        // One arrow key must move both the check and the focus from 202 to 201.
        QTest::keyClick(d.control(202), Qt::Key_Up);
        EXPECT_TRUE(d.isChecked(201));
        EXPECT_TRUE(d.control(201)->hasFocus());
        // Leaves the group and comes back by Tab, which must now stop at 201 and no longer at 202,
        // checked at the start.
        d.control(101)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d.control(101), Qt::Key_Tab);
        EXPECT_TRUE(d.control(201)->hasFocus());
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(procedure.radio, 0);  // cancelled: not read
}

TEST(QtDialogBuilder, AltAndTheLetterOfALabelReachTheFieldItLabels) {
    // The labels have no id of their own; each mnemonic belongs to the edit that follows its
    // label, so Alt+Z leads to 102.
    constexpr ControlTemplate controls[] = {
        {ControlKind::Text, -1, "&Wert:", 10, 10, 30, 8},
        {ControlKind::Edit, 101, "", 42, 9, 40, 12, kGroup | kTabStop},
        {ControlKind::Text, -1, "&Zahl:", 10, 26, 30, 8},
        {ControlKind::Edit, 102, "", 42, 25, 40, 12, kTabStop},
        {ControlKind::DefPushButton, IDOK, "OK", 10, 60, 40, 14, kGroup | kTabStop},
    };
    const DialogTemplate t{97, "Marken", 20, 20, 120, 80, "helv", 8, controls};
    struct NoProcedure : DialogProcedure {
    } procedure;
    QtDialog dialog(t, procedure, nullptr);
    runWith(dialog, [](QtDialog& d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
        EXPECT_TRUE(d.control(102)->hasFocus());
        // The focus is in 102 by now, so Alt+W has to move it back to 101.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
        EXPECT_TRUE(d.control(101)->hasFocus());
        d.endDialog(IDCANCEL);
    });
}

TEST(QtDialogBuilder, EscapeCancelsAndTheSystemCloseReturnsTheStoredResult) {
    // Shared by the three dialogs below, so the result of one can reach the next.
    RememberedDialogState memory;
    std::string text = "1";
    {
        EditDialog procedure(memory, text);
        QtDialog dialog(kTemplate, procedure, nullptr);
        EXPECT_EQ(runWith(dialog, [](QtDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
                  IDCANCEL);
    }
    {
        // Pressing OK here leaves IDOK behind for the third dialog, replacing the IDCANCEL of the
        // first.
        EditDialog procedure(memory, text);
        QtDialog dialog(kTemplate, procedure, nullptr);
        EXPECT_EQ(runWith(dialog,
                          [](QtDialog& d) {
                              QTest::mouseClick(qobject_cast<QPushButton*>(d.control(1)),
                                                Qt::LeftButton);
                          }),
                  IDOK);
    }
    EditDialog procedure(memory, text);
    QtDialog dialog(kTemplate, procedure, nullptr);
    QRect moved;
    const int result = runWith(dialog, [&moved](QtDialog& d) {
        d.move(d.pos() + QPoint(37, 21));
        // Read after the move and before the close, since this is the place the dialog must
        // remember.
        moved = d.frameGeometry();  // the window rectangle, frame and all
        d.QDialog::close();         // the title bar's close button
    });
    // No button was pressed in this dialog; the result comes from the one before it by way of
    // memory.
    EXPECT_EQ(result, IDOK);  // OK was the last button pressed
    EXPECT_EQ(memory.left, moved.left());
    EXPECT_EQ(memory.width, moved.width());
    EXPECT_FALSE(memory.firstOpen);
}

TEST(QtDesktop, ADialogReopensWhereItWasLeftWithItsSize) {
    // The offscreen platform gives windows a frame too: a rectangle taken with the frame but
    // applied without it would creep on every opening.
    QtDesktop desktop;
    RememberedDialogState memory;
    std::string text = "1";
    // Opens the dialog once, shifts it by move, closes it with Escape and returns the frame
    // rectangle it had.
    const auto open = [&](QPoint move) {
        EditDialog procedure(memory, text);
        QRect shown;
        // The dialog is created inside runDialog, so the timer has to look it up. Capturing locals
        // by reference works because runDialog blocks until Escape.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            // A QPoint of (0, 0) is null, so open({}) leaves the dialog where it came up.
            if (!move.isNull()) d->move(d->pos() + move);
            shown = d->frameGeometry();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        desktop.runDialog(16, procedure);
        return shown;
    };
    const QRect first = open({});
    // Compares each opening with the first rather than the previous one, so that a small drift
    // adds up.
    for (int i = 2; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(open({}), first);
    }
    const QRect moved = open(QPoint(37, 21));
    EXPECT_EQ(moved, first.translated(37, 21));
    // Opened again without a move, it must come up at the shifted place, not at the first one.
    EXPECT_EQ(open({}), moved);
    EXPECT_EQ(memory.left, moved.left());
    EXPECT_EQ(memory.width, moved.width());
}

TEST(QtDesktop, MessageBoxHasGermanButtonsAndAnswersCancel) {
    QtDesktop desktop;
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        QPushButton* cancel = nullptr;
        // The button is found by its German label; with any other label cancel stays null and the
        // next check stops the lambda.
        for (auto* b : box->findChildren<QPushButton*>())
            if (b->text() == "Abbrechen") cancel = b;
        ASSERT_TRUE(cancel);
        EXPECT_EQ(box->windowTitle(), "ZEPO");
        cancel->click();
    });
    const std::string question = cp1252("Löschen?");
    EXPECT_EQ(desktop.showMessage(Cp1252View(question), "ZEPO", MB_OKCANCEL | MB_ICONSTOP),
              IDCANCEL);
}

TEST(QtDesktop, FileFilterComesFromTheStringTableForm) {
    // The input is pairs of label and pattern, each part ended by a bar. Each pair becomes one Qt
    // filter listing both spellings, so *.txt gives (*.txt *.TXT), which matters where file names
    // are case-sensitive. The closing bar must not add an empty third filter.
    EXPECT_EQ(qtFileFilter("Text-Dateien (*.TXT)|*.txt|ASCII-Dateien (*.ASC)|*.asc|"),
              "Text-Dateien (*.txt *.TXT);;ASCII-Dateien (*.asc *.ASC)");
}

}  // namespace
}  // namespace zepo
