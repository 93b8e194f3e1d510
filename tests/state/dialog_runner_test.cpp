/*
 * Runs dialogs through runDialog with the user played by scripts: a test queues a function in
 * desktop.dialogScripts, and a later runDialog hands it the open FakeDialog to move, click or
 * close. Place and size outlast a run in a record of app.dialogMemory, which the dialog is given
 * when it is constructed. A script must therefore be queued before its run, and a test of a
 * repeated opening uses the same TestApp for both runs.
 */
#include <gtest/gtest.h>

#include "state/dialog_runner.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::FakeDialog;
using test::TestApp;

/// A dialog of the common pattern that counts what it is asked to do.
class CountingDialog : public CommonDialog {
public:
    using CommonDialog::CommonDialog;
    int filled = 0, read = 0, other = 0;
    // What readControls answers: false refuses the OK, and the dialog stays open.
    bool accept = true;

protected:
    void fillControls(DialogControls&) override { ++filled; }
    bool readControls(DialogControls&) override {
        ++read;
        return accept;
    }
    void onOtherCommand(DialogControls&, int, int) override { ++other; }
};

TEST(DialogRunner, CurrentDialogNumberIsSetOnlyWhileTheDialogRuns) {
    TestApp t;
    CountingDialog d(t.app.dialogMemory.crea);
    // Starts at -1 so that a script that never ran cannot pass for a dialog number.
    int seen = -1;
    t.desktop.dialogScripts.push_back([&](FakeDialog& dialog) {
        seen = t.app.currentDialog;
        dialog.click(IDOK);
    });
    EXPECT_EQ(runDialog(t.app, d, 16), IDOK);
    EXPECT_EQ(seen, 16);
    EXPECT_EQ(t.app.currentDialog, 0);
    EXPECT_EQ(d.filled, 1);
    EXPECT_EQ(d.read, 1);
}

TEST(DialogRunner, ReopensWhereItWasClosedWithTheSameSize) {
    TestApp t;
    CountingDialog d(t.app.dialogMemory.crea);
    t.desktop.dialogScripts.push_back([](FakeDialog& dialog) {
        dialog.rect = Rect{300, 200, 520, 380};  // the user moved it
        dialog.click(IDOK);
    });
    runDialog(t.app, d, 16);
    Rect openedAt;
    t.desktop.dialogScripts.push_back([&](FakeDialog& dialog) {
        openedAt = dialog.rect;
        dialog.click(IDCANCEL);
    });
    runDialog(t.app, d, 16);
    EXPECT_EQ(openedAt, (Rect{300, 200, 520, 380}));
}

TEST(DialogRunner, FirstOpeningStaysAtTheTemplatePlace) {
    TestApp t;
    CountingDialog d(t.app.dialogMemory.calc);
    Rect openedAt;
    t.desktop.dialogScripts.push_back([&](FakeDialog& dialog) { openedAt = dialog.rect; });
    runDialog(t.app, d, 18);
    EXPECT_EQ(openedAt, (Rect{100, 100, 400, 300}));  // FakeDialog's own start, untouched
}

TEST(DialogRunner, DialogsOfOneProcedureShareTheirRecord) {
    TestApp t;
    // Two dialog objects built on the same record, so the place seen by the second has to come
    // through it. The first is closed by the system menu, which shows that the place is kept
    // without a button being pressed.
    CountingDialog ten(t.app.dialogMemory.cre2), eleven(t.app.dialogMemory.cre2);
    t.desktop.dialogScripts.push_back([](FakeDialog& dialog) {
        dialog.rect = Rect{50, 60, 250, 160};
        dialog.closeBySystemMenu();
    });
    runDialog(t.app, ten, 10);
    Rect openedAt;
    t.desktop.dialogScripts.push_back([&](FakeDialog& dialog) { openedAt = dialog.rect; });
    runDialog(t.app, eleven, 11);
    EXPECT_EQ(openedAt, (Rect{50, 60, 250, 160}));
}

TEST(DialogRunner, SystemMenuCloseReturnsTheStoredResult) {
    struct Case {
        const char* name;
        std::vector<int> earlierButtons;
        int expected;
    };
    const std::vector<Case> cases = {
        {"never pressed: Cancel", {}, IDCANCEL},
        {"OK last time", {IDOK}, IDOK},
        {"Cancel after OK", {IDOK, IDCANCEL}, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh application for each case, so that a button pressed in the case before cannot
        // supply the result.
        TestApp t;
        CountingDialog d(t.app.dialogMemory.mw);
        for (int button : c.earlierButtons) {
            t.desktop.dialogScripts.push_back(
                [button](FakeDialog& dialog) { dialog.click(button); });
            runDialog(t.app, d, 9);
        }
        t.desktop.dialogScripts.push_back([](FakeDialog& dialog) { dialog.closeBySystemMenu(); });
        EXPECT_EQ(runDialog(t.app, d, 9), c.expected);
    }
}

TEST(DialogRunner, CommandsWhileClosingAreIgnoredAndARefusedOkKeepsItOpen) {
    TestApp t;
    CountingDialog d(t.app.dialogMemory.mess);
    d.accept = false;
    t.desktop.dialogScripts.push_back([&](FakeDialog& dialog) {
        dialog.click(IDOK);
        EXPECT_FALSE(dialog.ended);
        dialog.click(77);
        d.accept = true;
        dialog.click(IDOK);
        EXPECT_TRUE(dialog.ended);
        dialog.click(77);  // after the close: ignored
    });
    EXPECT_EQ(runDialog(t.app, d, 15), IDOK);
    // Two readings, for the refused and the accepted OK; of the two clicks on 77 only the one
    // before the close is counted.
    EXPECT_EQ(d.read, 2);
    EXPECT_EQ(d.other, 1);
}

}  // namespace
}  // namespace zepo
