// A value typed into the editor's input line and not committed, through what the windows go
// through meanwhile: resized, minimised and restored, the frame maximised, the plotter in front.
// The line stays as typed on the screen and in the journal, and the keys then do what they do.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/frame_window.h"
#include "files/journal_file.h"
#include "files/recovery_journal.h"
#include "files/recovery_start.h"
#include "files/temp_dir.h"
#include "files/unsaved_table.h"
#include "platform/qt_canvas.h"
#include "support/qt_frame.h"
#include "support/test_support.h"
#include "table/cell_format.h"
#include "table/editor_layout.h"
#include "table/editor_window.h"

namespace zepo {
namespace {

constexpr int kRow = 6;     // the typed cell: A, row 6
constexpr int kColumn = 1;  // 49 stored there
// Typed with a comma and with more digits than the cell shows: formatted from the number it would
// read 4.001, so a line rebuilt from a value cannot pass for the typed one.
const char* const kTyped = "4,0007";

// One frame with its own recovery folder, made anew for each run. The folder is declared first and
// so destroyed last, after the frame and the application that work with it are gone.
struct TypedFrame {
    test::TempDir dir;
    test::TestApp t{false};
    FrameWindow frame{t.app};
    EditorSubWindow* sub = nullptr;
    EditorWidget* editor = nullptr;

    // Reports failure by its result, as GoogleTest's fatal assertions need a function that returns
    // nothing. Callers must check it before using sub or editor, which stay null until they are
    // found here.
    bool start() {
        // The folder is set before the frame starts, so that the journal goes there from the
        // beginning.
        useRecoveryFolder(t.app, dir.file("zepo"), currentUserId());
        if (!test::startFrame(frame)) return false;
        sub = dynamic_cast<EditorSubWindow*>(frame.editorWindow());
        if (!sub) return false;
        editor = sub->editor();
        frame.mdiArea()->setActiveSubWindow(sub);
        editor->setFocus();
        return true;
    }
    int cw() const { return t.app.editor.cellWidth; }
    int lh() const { return t.app.editor.lineHeight; }
    const EditorView& view() const { return t.app.editor; }
    Column& column(int i) { return (*t.app.table)[i]; }
    void key(Qt::Key k) { QTest::keyClick(editor, k); }
    void settle() { QApplication::processEvents(); }

    /// Into the cell with a click, its value wiped with Escape, then the text, no Return.
    void typeIntoTheCell() {
        // The middle of A is at 20 + 6 cell widths; the two lines above the grid put the middle of
        // row 6 at eight and a half line heights.
        QTest::mouseClick(editor, Qt::LeftButton, {},
                          QPoint((20 + 6) * cw(), (2 + kRow) * lh() + lh() / 2));
        key(Qt::Key_Escape);
        QTest::keyClicks(editor, kTyped);
    }
    /// The input line on the surface against text and caret drawn on a blank one.
    bool inputLineShows(const char* text) {
        const QImage& shown = editor->surface();
        QImage expected(shown.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QtCanvas canvas(expected, screenDeviceSize());
        canvas.setFont(editorFont());
        canvas.textOut(2, 2, Cp1252View(text));
        canvas.setPen(rgb(0, 0, 0));
        // The caret is a line inverted right after the text, two pixels in for an empty line. The
        // text goes first, because the inversion works on what is already there.
        canvas.setRasterOp(RasterOp::Invert);
        const int x = 2 + canvas.textWidth(Cp1252View(text));
        canvas.line(x, 2, x, lh() - 3);
        const QRect line(0, 0, view().client.width, lh());
        return shown.copy(line) == expected.copy(line);
    }
    PendingInput journaled() {
        // Brings the journal file up to date, then reads it back from disk, so the tests see what
        // a later start would find and not what is in memory.
        noteTableChanges(t.app);
        std::ifstream in(dir.file("zepo/recovery.journal"), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        return readJournal(bytes, currentUserId()).input;
    }
};

struct Disturbance {
    const char* name;
    std::function<void(TypedFrame&)> act;
};

const Disturbance kDisturbances[] = {
    {"editor resized larger",
     [](TypedFrame& f) { f.sub->resize(f.sub->size() + QSize(12 * f.cw(), 3 * f.lh())); }},
    {"editor resized so short that the row is cut off",
     [](TypedFrame& f) {
         // Asks for a client four lines high: input line, headings and two rows, too few for row
         // 6.
         f.sub->resize(f.sub->size() - QSize(0, f.editor->clientSize().height() - 4 * f.lh()));
     }},
    {"editor minimised and restored",
     [](TypedFrame& f) {
         f.sub->showMinimized();
         // Handles the events between the two calls, so the editor goes through the minimised
         // state and not straight to the end.
         f.settle();
         f.sub->showNormal();
     }},
    {"editor closed and restored from its menu",
     [](TypedFrame& f) {
         f.sub->close();
         f.settle();
         f.sub->showNormal();
     }},
    {"editor maximised, then its former size",
     [](TypedFrame& f) {
         f.sub->showMaximized();
         f.settle();
         f.sub->fullSizeAction()->trigger();
     }},
    {"windows side by side, then cascaded",
     [](TypedFrame& f) {
         f.frame.sideBySide();
         f.settle();
         f.frame.cascadeChildren();
     }},
    {"frame maximised and back",
     [](TypedFrame& f) {
         f.frame.showMaximized();
         f.settle();
         f.frame.showNormal();
     }},
    {"plotter in front and back",
     [](TypedFrame& f) {
         f.frame.mdiArea()->setActiveSubWindow(f.frame.plotterWindow());
         f.settle();
         f.frame.mdiArea()->setActiveSubWindow(f.sub);
         f.editor->setFocus();
     }},
};

TEST(TypedLineInTheFrame, StaysAsTypedAndReturnStoresItInItsCell) {
    for (const Disturbance& d : kDisturbances) {
        SCOPED_TRACE(d.name);
        auto f = std::make_unique<TypedFrame>();
        ASSERT_TRUE(f->start());
        f->typeIntoTheCell();
        // Read before the disturbance: it must still be there afterwards, as nothing was committed
        // on the way.
        const double stored = f->column(kColumn).values[kRow];
        d.act(*f);
        f->settle();
        EXPECT_EQ(f->view().inputLine, kTyped);
        EXPECT_EQ(f->view().currentRow, kRow);
        EXPECT_EQ(f->view().currentColumn, kColumn);
        // The cell under the cursor has to be the current one as well, or the line would seem to
        // belong to another cell.
        EXPECT_EQ(rowUnderCursor(f->view()), kRow);
        EXPECT_EQ(columnUnderCursor(f->view()), kColumn);
        EXPECT_TRUE(f->inputLineShows(kTyped));
        EXPECT_EQ(f->column(kColumn).values[kRow], stored);
        const PendingInput journaled = f->journaled();
        EXPECT_EQ(journaled.text.view(), kTyped);
        EXPECT_EQ(journaled.row, kRow);
        EXPECT_EQ(journaled.column, kColumn);
        f->key(Qt::Key_Return);
        EXPECT_EQ(f->column(kColumn).values[kRow], 4.0007);
        EXPECT_EQ(f->view().currentRow, kRow + 1);
        // A stored line is no longer pending.
        EXPECT_TRUE(f->journaled().empty());
    }
}

TEST(TypedLineInTheFrame, EscapeAndTheCursorKeysStillDropIt) {
    struct Ending {
        const char* name;
        Qt::Key key;
        int row;  ///< the current row afterwards
        bool edited;
    };
    // Escape stays on the cell with an empty line that counts as edited; the other two keys move
    // away and load the line from the new cell.
    const Ending endings[] = {
        {"Escape empties the line", Qt::Key_Escape, kRow, true},
        {"Up shows the cell above", Qt::Key_Up, kRow - 1, false},
        {"Home goes to the top-left cell", Qt::Key_Home, 0, false},
    };
    for (const Disturbance& d : kDisturbances) {
        for (const Ending& e : endings) {
            SCOPED_TRACE(std::string(d.name) + ", " + e.name);
            auto f = std::make_unique<TypedFrame>();
            ASSERT_TRUE(f->start());
            f->typeIntoTheCell();
            const double stored = f->column(kColumn).values[kRow];
            d.act(*f);
            f->settle();
            f->key(e.key);
            EXPECT_EQ(f->view().currentRow, e.row);
            EXPECT_EQ(f->view().inputEdited, e.edited);
            // Home changes the column too, so the expected text is made from the cell the cursor
            // is on now. Up lands on row 5, which holds 6^2 = 36: formatCell pads on the left, the
            // line shows 36.000 without the padding.
            const Column& now = f->column(f->view().currentColumn);
            const double value = now.values[f->view().currentRow];
            const std::string cellText = formatCell(value);
            const std::string shown =
                e.edited || value == 0.0 ? "" : cellText.substr(cellText.find_first_not_of(' '));
            EXPECT_EQ(f->view().inputLine, shown.c_str());
            EXPECT_TRUE(f->inputLineShows(shown.c_str()));
            EXPECT_EQ(f->column(kColumn).values[kRow], stored);
            EXPECT_TRUE(f->journaled().empty());
        }
    }
}

TEST(TypedLineInTheFrame, WithNothingTypedAResizeGoesBackToTheTopLeftCell) {
    TypedFrame f;
    ASSERT_TRUE(f.start());
    QTest::mouseClick(f.editor, Qt::LeftButton, {},
                      QPoint((20 + 6) * f.cw(), (2 + kRow) * f.lh() + f.lh() / 2));
    ASSERT_EQ(f.view().currentRow, kRow);
    // The counterpart of the disturbances above: the line merely shows the stored value, so the
    // resize is free to reset the cursor. X in row 0 holds 1.
    f.sub->resize(f.sub->size() + QSize(12 * f.cw(), 3 * f.lh()));
    f.settle();
    EXPECT_EQ(f.view().currentRow, 0);
    EXPECT_EQ(f.view().currentColumn, 0);
    EXPECT_EQ(f.view().inputLine, "1.000");
    EXPECT_FALSE(f.view().inputEdited);
    EXPECT_TRUE(f.inputLineShows("1.000"));
}

}  // namespace
}  // namespace zepo
