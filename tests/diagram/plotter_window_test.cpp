// The plotter and the full-screen window inside the real frame, driven by the events a user
// sends.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <memory>

#include "app/command_dispatch.h"
#include "app/frame_window.h"
#include "diagram/full_screen_window.h"
#include "diagram/plotter_window.h"
#include "model/diagram_state.h"
#include "state/app_state.h"
#include "support/test_support.h"

namespace zepo {
namespace {

class PlotterWindowTest : public ::testing::Test {
protected:
    PlotterWindowTest() {
        frame = std::make_unique<FrameWindow>(app);
        frame->create();
        frame->resize(1000, 700);
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->command(CmdStartUp);
        paintPlotter();
    }
    ~PlotterWindowTest() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FULL") delete w;
        frame.reset();
    }

    PlotterWidget* plotter() const { return static_cast<PlotterWidget*>(sub()->widget()); }
    PlotterSubWindow* sub() const { return static_cast<PlotterSubWindow*>(frame->plotterWindow()); }
    /// Paints the plotter now, as the next paint event would.
    void paintPlotter() {
        QApplication::processEvents();
        plotter()->repaint();
    }
    /// The pixel of point i of the parabola (i + 1, (i + 1)^2) in the plotter's last drawing.
    QPoint pixelOfRow(int row) const {
        const double x = row + 1;
        return {toPixelX(plotter()->mapping(), x), toPixelY(plotter()->mapping(), x * x)};
    }
    /// A row whose neighbours lie farther than the click tolerance (two marker radii) away, so
    /// that a click on its marker takes this row and not the one before.
    int isolatedRow(int from) const {
        const int reach = 2 * plotter()->mapping().radiusY + 1;
        for (int row = from; row < 99; ++row)
            if (pixelOfRow(row - 1).y() - pixelOfRow(row).y() > reach) return row;
        ADD_FAILURE() << "no isolated marker";
        return from;
    }
    static QWidget* fullScreenWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FULL" && w->isVisible()) return w;
        return nullptr;
    }
    static void flushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    test::TestApp t{false};
    AppState& app = t.app;
    std::unique_ptr<FrameWindow> frame;
};

TEST_F(PlotterWindowTest, DraggingAroundFivePointsZoomsAndEscapeUndoes) {
    ASSERT_TRUE(plotter()->mapping().scaleOk);
    const double xLowBefore = plotter()->mapping().xLow;
    // Rows 9 to 13 hold the points (10, 100) to (14, 196); the rectangle stops halfway to the
    // neighbours in x.
    const int left = (pixelOfRow(8).x() + pixelOfRow(9).x()) / 2;
    const int right = (pixelOfRow(13).x() + pixelOfRow(14).x()) / 2;
    const int top = pixelOfRow(13).y() - 4;
    const int bottom = pixelOfRow(9).y() + 4;
    const QImage before = plotter()->surface().copy();

    QTest::mousePress(plotter(), Qt::LeftButton, {}, QPoint(left, top));
    QTest::mouseMove(plotter(), QPoint(right, bottom));
    paintPlotter();
    // The focus rectangle inverts the corner pixel of the drawing.
    EXPECT_EQ(plotter()->surface().pixel(left, top) & 0xFFFFFF,
              ~before.pixel(left, top) & 0xFFFFFF);
    QTest::mouseRelease(plotter(), Qt::LeftButton, {}, QPoint(right, bottom));

    const DataTable& table = *app.table;
    ASSERT_EQ(table[0].count, 5);
    ASSERT_EQ(table[1].count, 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(table[0].values[k], 10 + k);
        EXPECT_EQ(table[1].values[k], (10.0 + k) * (10 + k));
    }
    paintPlotter();
    EXPECT_GT(plotter()->mapping().xLow, xLowBefore);  // the axes follow the five points
    EXPECT_LE(plotter()->mapping().xLow, 10);

    plotter()->setFocus();
    QTest::keyClick(plotter(), Qt::Key_Escape);
    EXPECT_EQ(table[0].count, 100);
    EXPECT_EQ(table[1].values[99], 10000);
    paintPlotter();
    EXPECT_EQ(plotter()->mapping().xLow, xLowBefore);
}

TEST_F(PlotterWindowTest, DragOverTooFewPointsLeavesEverythingAsItWas) {
    const QImage before = plotter()->surface().copy();
    // Two neighbouring points only.
    const QPoint a = pixelOfRow(49) - QPoint(2, 4);
    const QPoint b = pixelOfRow(50) + QPoint(2, 4);
    QTest::mousePress(plotter(), Qt::LeftButton, {}, QPoint(a.x(), b.y()));
    QTest::mouseMove(plotter(), QPoint(b.x(), a.y()));
    QTest::mouseRelease(plotter(), Qt::LeftButton, {}, QPoint(b.x(), a.y()));
    EXPECT_EQ(app.table->columns[0].count, 100);
    // The focus rectangle has been erased again.
    EXPECT_EQ(plotter()->surface(), before);
    paintPlotter();
    EXPECT_EQ(plotter()->surface(), before);
}

TEST_F(PlotterWindowTest, RightButtonUndoesTheZoom) {
    // Rows 19 to 29: from x = 20 at the left and y = 900 at the top.
    const QPoint topLeft(pixelOfRow(19).x() - 2, pixelOfRow(29).y() - 8);
    const QPoint bottomRight(pixelOfRow(29).x() + 2, pixelOfRow(19).y() + 8);
    QTest::mousePress(plotter(), Qt::LeftButton, {}, topLeft);
    QTest::mouseMove(plotter(), bottomRight);
    QTest::mouseRelease(plotter(), Qt::LeftButton, {}, bottomRight);
    ASSERT_EQ(app.table->columns[0].count, 11);
    QTest::mouseClick(plotter(), Qt::RightButton, {}, QPoint(10, 300));
    EXPECT_EQ(app.table->columns[0].count, 100);
}

TEST_F(PlotterWindowTest, PointerReadsCoordinatesWithTheCrossHairInsideThePlotArea) {
    const DiagramState& m = plotter()->mapping();
    const QPoint inside(m.plotLeft + m.plotWidth / 2, m.plotTop + m.plotHeight / 2);
    QTest::mouseMove(plotter(), inside);
    EXPECT_EQ(plotter()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(app.statusText.view().substr(0, 5), "  X: ");
    QTest::mouseMove(plotter(), QPoint(m.plotLeft - 5, inside.y()));
    EXPECT_EQ(plotter()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(app.statusText.str(), kStatusIdleText);
    // The status line lies over the strip above the diagram, one menu bar high.
    EXPECT_EQ(plotter()->statusWindow()->geometry().top(), 0);
    EXPECT_EQ(plotter()->statusWindow()->height(), app.frame.menuBarHeight);
}

TEST_F(PlotterWindowTest, ClickOnAMarkerMovesTheEditorToItsRow) {
    const int row = isolatedRow(60);
    QTest::mouseClick(plotter(), Qt::LeftButton, {}, pixelOfRow(row));
    // The editor's cursor stands on the row, in column X.
    EXPECT_EQ(app.editor.currentRow, row);
    EXPECT_EQ(app.editor.currentColumn, 0);
    EXPECT_EQ(app.editor.firstRow + app.editor.cursorRow, row);
    EXPECT_EQ(app.table->columns[0].count, 100);  // a click does not zoom
}

TEST_F(PlotterWindowTest, SpaceAndTheSystemMenuLeadToTheEditorAndCloseMinimises) {
    QMdiArea* mdi = frame->mdiArea();
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"space", [&] { QTest::keyClick(plotter(), Qt::Key_Space); }},
        {"Zum Editor", [&] { sub()->toEditorAction()->trigger(); }},
        {"Editor", [&] { sub()->systemMenu()->findChild<QAction*>("nextWindow")->trigger(); }},
    };
    EXPECT_EQ(sub()->toEditorAction()->text(), "Zum &Editor...");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->activatePlotter();
        ASSERT_EQ(mdi->activeSubWindow(), sub());
        c.act();
        EXPECT_EQ(mdi->activeSubWindow(), frame->editorWindow());
        EXPECT_TRUE(sub()->isVisible());
    }
    sub()->close();
    EXPECT_TRUE(sub()->isMinimized());
    ASSERT_TRUE(frame->plotterWindow());
}

TEST_F(PlotterWindowTest, VollbildTogglesBetweenFillingTheClientAndThePreviousSize) {
    const QRect before = sub()->geometry();
    const QSize client = frame->mdiArea()->viewport()->size();
    ASSERT_NE(before.size(), client);
    EXPECT_EQ(sub()->sizeAction()->text(), "&Vollbild");
    sub()->sizeAction()->trigger();
    EXPECT_EQ(sub()->geometry(), QRect(QPoint(0, 0), client));
    EXPECT_FALSE(sub()->isMaximized());
    EXPECT_EQ(sub()->sizeAction()->text(), QString::fromUtf8("&Vorige Größe"));
    sub()->sizeAction()->trigger();
    EXPECT_EQ(sub()->geometry(), before);
    EXPECT_EQ(sub()->sizeAction()->text(), "&Vollbild");

    // The title bar's maximise button toggles in the same way.
    sub()->showMaximized();
    QApplication::processEvents();
    EXPECT_FALSE(sub()->isMaximized());
    EXPECT_TRUE(sub()->fillsFrame());
    EXPECT_EQ(sub()->geometry(), QRect(QPoint(0, 0), client));

    // From the minimised state it restores first.
    sub()->showMinimized();
    sub()->sizeAction()->trigger();
    EXPECT_FALSE(sub()->isMinimized());
    EXPECT_EQ(sub()->geometry(), before);
}

TEST_F(PlotterWindowTest, CascadedChildrenKeepAUsableSize) {
    const QSize client = frame->findChild<QMdiArea*>()->viewport()->size();
    for (bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "from maximised" : "from normal");
        if (maximised) sub()->showMaximized();
        frame->command(CmdCascade);
        QApplication::processEvents();
        const QRect p = sub()->geometry(), e = frame->editorWindow()->geometry();
        EXPECT_FALSE(sub()->isMaximized());
        EXPECT_GE(p.width(), client.width() / 2);
        EXPECT_GE(p.height(), client.height() / 2);
        EXPECT_GT(e.height(), 5 * sub()->widget()->geometry().top());  // more than a title bar
        // One below the other's title bar, each inside the client.
        EXPECT_NE(p.topLeft(), e.topLeft());
        EXPECT_TRUE(QRect(QPoint(0, 0), client).contains(p));
        EXPECT_TRUE(QRect(QPoint(0, 0), client).contains(e.topLeft()));
    }
}

TEST_F(PlotterWindowTest, CtrlBOpensTheFullScreenWindowAndAKeyClosesIt) {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    struct Case {
        const char* name;
        std::function<void(QWidget*)> close;
    };
    const std::vector<Case> cases = {
        {"a letter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_A); }},
        {"escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"left button", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }},
        {"right button", [](QWidget* w) { QTest::mouseClick(w, Qt::RightButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        plotter()->setFocus();
        QTest::keyClick(plotter(), Qt::Key_B, Qt::ControlModifier);
        QWidget* full = fullScreenWindow();
        ASSERT_TRUE(full);
        EXPECT_TRUE(full->windowFlags() & Qt::FramelessWindowHint);
        // It covers the whole screen, where panels and task bars are too.
        EXPECT_TRUE(full->isFullScreen());
        EXPECT_FALSE(full->parentWidget());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(full));
        EXPECT_EQ(full->geometry(), QGuiApplication::primaryScreen()->geometry());
        full->repaint();
        // The diagram is drawn below the empty menu strip; the strip stays white.
        const QImage& surface = static_cast<FullScreenWidget*>(full)->surface();
        ASSERT_EQ(surface.size(), full->size());
        const DiagramState& m = app.diagramState;
        EXPECT_EQ(m.plotTop,
                  app.frame.menuBarHeight + (full->height() - app.frame.menuBarHeight) / 7);
        EXPECT_EQ(surface.pixel(m.plotLeft - 1, m.plotTop + 5) & 0xFFFFFF, 0u);  // the frame
        for (int x = 0; x < surface.width(); x += 7)
            ASSERT_EQ(surface.pixel(x, app.frame.menuBarHeight / 2) & 0xFFFFFF, 0xFFFFFFu);

        // A modifier alone does not close it.
        QTest::keyClick(full, Qt::Key_Control);
        EXPECT_TRUE(full->isVisible());
        c.close(full);
        flushDeletes();
        EXPECT_FALSE(fullScreenWindow());
    }
}

TEST_F(PlotterWindowTest, ThePlotterReadsItsOwnMappingAfterAnotherDrawing) {
    openFullScreenWindow(app);
    QWidget* full = fullScreenWindow();
    ASSERT_TRUE(full);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(full));
    full->repaint();
    ASSERT_NE(app.diagramState.plotWidth, plotter()->mapping().plotWidth);
    full->close();
    flushDeletes();
    // No plotter paint in between: the click is still read with the plotter's own drawing.
    const int row = isolatedRow(80);
    QTest::mouseClick(plotter(), Qt::LeftButton, {}, pixelOfRow(row));
    EXPECT_EQ(app.editor.currentRow, row);
}

}  // namespace
}  // namespace zepo
