/*
 * Checks cutting, copying, pasting, generating and naming table columns, mostly by clicking a
 * column's first row and sending a command number: 201 cuts, 202 copies, 203 pastes and 204 opens
 * the generator for the cursor's column. Dialogs are answered by scripts queued beforehand, one
 * per dialog run. Results are read from the table and from the texts drawn on the recording
 * canvas, whose positions follow from cw and lh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "table/column_generator.h"
#include "table/column_name.h"
#include "table/column_operations.h"
#include "table/editor_fixture.h"

namespace zepo {
namespace {

using test::EditorFixture;
using test::FakeDialog;
constexpr int cw = EditorFixture::cw;
constexpr int lh = EditorFixture::lh;

struct ColumnFixture : EditorFixture {
    // X and the margin before it take 20 character widths and each Y column 12, so six need 20 + 6
    // * 12 = 92.
    ColumnFixture() : EditorFixture(92 * cw, 20 * lh) {}  // all six Y columns visible
    /// Cursor onto table column c, row 0.
    void onColumn(int c) {
        if (c == 0)
            clickCell(0, 0);
        else
            clickCell(0, c);
    }
};

TEST(ColumnClipboard, CutOnCThenPasteOnE) {
    ColumnFixture f;
    Column& c = f.column(3);
    c.count = 3;
    c.values[0] = 1;
    c.values[1] = 2;
    c.values[2] = 3;
    setColumnName(c, "Strom");
    c.plotMarker() = '#';
    f.onColumn(3);
    runCommand(f.app, 201);
    EXPECT_EQ(f.host.editorActivations, 1);
    EXPECT_EQ(c.count, 0);
    EXPECT_EQ(c.values[0], 0.0);
    EXPECT_STREQ(c.name, "C");
    EXPECT_EQ(c.plotMarker(), '#');  // the marker stays
    // Y column k starts at 20 * cw + 12 * (k - 1) * cw, so C, the third, starts at 160 + 192 = 352
    // and its text 2 further right. The heading is drawn at lh + 2, grid row r at (2 + r) * lh +
    // 2.
    EXPECT_EQ(f.textAt(20 * cw + 12 * 2 * cw + 2, lh + 2), "#C       ");
    EXPECT_EQ(f.textAt(20 * cw + 12 * 2 * cw + 2, 2 * lh + 2), "");

    f.onColumn(5);
    runCommand(f.app, 203);
    const Column& e = f.column(5);
    EXPECT_EQ(e.count, 3);
    EXPECT_EQ(e.values[2], 3);
    EXPECT_STREQ(e.name, "Strom");
    // Unlike the cut, which left C its marker, the paste brings the marker along with name and
    // values.
    EXPECT_EQ(e.plotMarker(), '#');
    EXPECT_EQ(f.textAt(20 * cw + 12 * 4 * cw + 2, lh + 2), "#Strom   ");
    EXPECT_EQ(f.textAt(20 * cw + 12 * 4 * cw + 2, 3 * lh + 2), "     2.000");
}

TEST(ColumnClipboard, EmptyColumnsAndAnEmptyClipboardChangeNothing) {
    ColumnFixture f;
    f.onColumn(2);           // B, empty
    runCommand(f.app, 203);  // paste with a clipboard never filled
    EXPECT_EQ(f.column(2).count, 0);
    EXPECT_EQ(f.app.columnClipboard.count, 0);
    f.onColumn(1);
    runCommand(f.app, 202);  // copy A
    EXPECT_EQ(f.app.columnClipboard.count, 100);
    f.onColumn(2);
    runCommand(f.app, 202);  // copy of an empty column keeps the clipboard
    runCommand(f.app, 201);  // and so does cutting it
    EXPECT_EQ(f.app.columnClipboard.count, 100);
    // A holds the start-up parabola, so its tenth value is 10 * 10.
    EXPECT_EQ(f.app.columnClipboard.values[9], 100.0);
    // Pasting A into X gives X A's name; X's heading is drawn again.
    f.onColumn(0);
    runCommand(f.app, 203);
    EXPECT_STREQ(f.column(0).name, "A");
    EXPECT_EQ(f.textAt(5 * cw + 2, lh + 2), " A       ");
    runCommand(f.app, 205);  // export and import are not the editor's: nothing
    runCommand(f.app, 206);
}

TEST(ColumnClipboard, CutXRestoresItsName) {
    ColumnFixture f;
    setColumnName(f.column(0), "t/s");
    f.onColumn(0);
    runCommand(f.app, 201);
    EXPECT_STREQ(f.column(0).name, "X-Achse");
    EXPECT_EQ(f.column(0).count, 0);
    EXPECT_STREQ(f.app.columnClipboard.name, "t/s");
}

TEST(ColumnGenerator, FillsRunningSums) {
    struct Case {
        const char* name;
        double start, end, step;
        bool accepted;
        int count;
        double last;
    };
    const double pi = std::numbers::pi;
    // The column starts with count 7, so a 7 afterwards shows that a refusal left it alone. From 0
    // to 1000 by 1 would take 1001 values, one more than the accepted 0 to 999. With a NaN step
    // the second sum is NaN, which is not within the end, so only the start 2 remains. A last of
    // -1 means that the last value is not compared.
    const Case cases[] = {
        {"0 to 2 pi by pi/50", 0, 2 * pi, pi / 50, true, 101, -1},
        {"0 to 999 by 1", 0, 999, 1, true, 1000, 999},
        {"0 to 1000 by 1 is refused", 0, 1000, 1, false, 7, -1},
        {"start above end empties the column", 5, 1, 1, true, 0, -1},
        {"step 0 is refused", 0, 10, 0, false, 7, -1},
        {"step -1 is refused", 0, 10, -1, false, 7, -1},
        {"NaN step stores the start only", 2, 10, std::nan(""), true, 1, 2},
        {"infinite end is refused", 0, INFINITY, 1, false, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Column col;
        col.count = 7;
        EXPECT_EQ(fillXColumn(col, c.start, c.end, c.step), c.accepted);
        EXPECT_EQ(col.count, c.count);
        if (c.last >= 0 && col.count > 0) {
            EXPECT_EQ(col.values[col.count - 1], c.last);
        }
    }
    // The running sum, not start + i * step.
    Column col;
    // Repeated adding gathers rounding errors that start + i * step would not, so the expected
    // values come from the same additions and are compared exactly.
    fillXColumn(col, 0, 2 * pi, pi / 50);
    double v = 0;
    for (int i = 0; i < 101; ++i, v += pi / 50)
        ASSERT_EQ(col.values[i], v) << i;
}

TEST(ColumnGenerator, DialogFillsXAndRemembersTheTexts) {
    ColumnFixture f;
    f.onColumn(0);
    f.t.desktop.dialogScripts.push_back([](FakeDialog& d) {
        EXPECT_EQ(d.itemText(101), "0");
        EXPECT_EQ(d.itemText(102), "2*PI");
        EXPECT_EQ(d.itemText(103), "PI/50");
        d.type(101, "1");
        d.type(102, "5,5");
        d.type(103, "0.5");
        d.click(1);
    });
    runCommand(f.app, 204);
    EXPECT_EQ(f.t.desktop.dialogsRun, (std::vector<int>{16}));
    // From 1 to 5,5 by 0.5 makes (5.5 - 1) / 0.5 + 1 = 10 values; comma and point both serve as
    // decimal sign.
    EXPECT_EQ(f.column(0).count, 10);
    EXPECT_EQ(f.column(0).values[9], 5.5);
    EXPECT_EQ(f.app.formulaTexts.columnEnd, "5,5");
    EXPECT_EQ(f.textAt(5 * cw + 2, 11 * lh + 2), "     5.500");
    EXPECT_EQ(f.textAt(5 * cw + 2, 12 * lh + 2), "");

    // Cancel, and a refused step, leave the column alone; the texts are shown as confirmed.
    f.t.desktop.dialogScripts.push_back([](FakeDialog& d) {
        EXPECT_EQ(d.itemText(102), "5,5");
        d.type(101, "100");
        d.click(2);
    });
    f.t.desktop.dialogScripts.push_back([](FakeDialog& d) {
        d.type(103, "0");
        d.click(1);
    });
    runCommand(f.app, 204);
    // The cancelled run typed 100, which is dropped.
    EXPECT_EQ(f.app.formulaTexts.columnStart, "1");
    runCommand(f.app, 204);
    // The confirmed 0 is remembered although no column can be filled with it; the ten values stay
    // and no message appears.
    EXPECT_EQ(f.app.formulaTexts.columnStep, "0");
    EXPECT_EQ(f.column(0).count, 10);
    EXPECT_TRUE(f.t.desktop.messages.empty());
}

TEST(ColumnGenerator, DefaultTextsGiveOneHundredAndOneValues) {
    ColumnFixture f;
    f.onColumn(0);
    f.t.desktop.dialogScripts.push_back([](FakeDialog& d) { d.click(1); });
    runCommand(f.app, 204);
    EXPECT_EQ(f.column(0).count, 101);
    EXPECT_EQ(f.column(0).values[0], 0.0);
    // The count of 101 includes both ends. The last value is a sum of a hundred rounded steps, so
    // it is held only to not passing the end.
    EXPECT_LE(f.column(0).values[100], 2 * std::numbers::pi);
    EXPECT_EQ(f.textAt(5 * cw + 2, 3 * lh + 2), "     0.063");
}

TEST(ColumnGenerator, OnAYColumnTheFormulaFillsAndRedrawsIt) {
    ColumnFixture f;
    f.onColumn(2);
    f.t.desktop.dialogScripts.push_back([](FakeDialog& d) {
        d.type(101, "X*X");
        d.click(1);
    });
    runCommand(f.app, 204);
    EXPECT_EQ(f.t.desktop.dialogsRun, std::vector<int>{17});
    EXPECT_EQ(f.column(2).count, 100);
    // Grid row 1 holds X = 2 of the start-up data, and X*X gives 4; the count of 100 is that of X.
    EXPECT_EQ(f.textAt(20 * cw + 12 * cw + 2, 3 * lh + 2), "     4.000");
}

TEST(ColumnName, DialogCases) {
    struct Case {
        const char* name;
        int column;
        std::string typed;
        bool ok;
        const char* stored;
    };
    const Case cases[] = {
        {"ten characters keep the first seven", 2, "Spannung12", true, "Spannun"},
        {"empty restores the letter", 2, "", true, "B"},
        {"empty restores X-Achse", 0, "", true, "X-Achse"},
        {"cancel keeps the name", 2, "Neu", false, "Alt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnFixture f;
        setColumnName(f.column(c.column), "Alt");
        f.column(c.column).plotMarker() = '#';
        f.t.desktop.dialogScripts.push_back([&](FakeDialog& d) {
            EXPECT_EQ(d.itemText(101), "Alt");
            d.type(101, c.typed);
            d.click(c.ok ? 1 : 2);
        });
        editColumnName(f.app, c.column);
        EXPECT_STREQ(f.column(c.column).name, c.stored);
        EXPECT_EQ(f.column(c.column).plotMarker(), '#');
        // Names end after seven characters at most, so element 11 stays 0 whatever was typed.
        EXPECT_EQ(f.column(c.column).name[11], 0);
    }
}

TEST(ColumnName, TheDialogReopensWhereItWasClosed) {
    ColumnFixture f;
    f.t.desktop.dialogScripts.push_back([](FakeDialog& d) {
        // The rectangle is changed before the click, as a user moves a dialog before closing it;
        // the second run must start with it.
        d.rect = {300, 200, 420, 240};
        d.click(1);
    });
    Rect second;
    f.t.desktop.dialogScripts.push_back([&](FakeDialog& d) {
        second = d.rect;
        d.click(2);
    });
    editColumnName(f.app, 2);
    editColumnName(f.app, 2);
    EXPECT_EQ(second, (Rect{300, 200, 420, 240}));
}

}  // namespace
}  // namespace zepo
