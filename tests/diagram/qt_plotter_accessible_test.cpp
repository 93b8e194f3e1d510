// The plotter for the ear and the keyboard: its description, the point cursor that the arrow
// keys move, the row that Return picks and the zoom keys, all in the real frame.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <vector>

#include "app/frame_window.h"
#include "diagram/plotter_mouse.h"
#include "diagram/plotter_window.h"
#include "model/point_list.h"
#include "support/qt_accessibility_events.h"
#include "support/qt_frame.h"
#include "support/test_support.h"
#include "table/editor_window.h"

namespace zepo {
namespace {

class PlotterAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::startFrame(frame));
        plotter = static_cast<PlotterWidget*>(frame.plotterWindow()->widget());
        frame.mdiArea()->setActiveSubWindow(frame.plotterWindow());
        plotter->setFocus();
        paint();
        ASSERT_TRUE(plotter->hasFocus());
        iface = QAccessible::queryAccessibleInterface(plotter);
        ASSERT_TRUE(iface);
        events.attach(plotter->accessibleEvents());
    }
    /// The plotter drawn anew now, as after a command that changed the diagram.
    void paint() {
        QApplication::processEvents();
        plotter->redraw();
        plotter->repaint();
    }
    void key(int k, Qt::KeyboardModifiers m = {}) {
        QTest::keyClick(plotter, static_cast<Qt::Key>(k), m);
        paint();
    }
    QString description() const { return iface->text(QAccessible::Description); }
    const PointList& current() const { return *t.app.currentPoints; }

    test::AccessibilityEvents events;
    test::TestApp t{false};
    FrameWindow frame{t.app};
    PlotterWidget* plotter = nullptr;
    QAccessibleInterface* iface = nullptr;
};

TEST_F(PlotterAccessibleTest, IsAChartThatSaysWhatItShows) {
    EXPECT_EQ(iface->role(), QAccessible::Chart);
    EXPECT_EQ(iface->text(QAccessible::Name), "PLOTTER");
    EXPECT_TRUE(
        description().startsWith(QString::fromUtf8("Diagramm: Die Überschrift. X-Achse: "
                                                   "Die X-Achse, von 0 bis ")))
        << description().toStdString();
    EXPECT_TRUE(description().contains(". Y-Achse: Die Y-Achse, von "));
    EXPECT_TRUE(description().endsWith(QString::fromUtf8("100 Meßpunkte")));

    // A regression line shown: its caption joins the description, which is announced.
    t.app.diagram.Regress = 1;
    t.app.diagram.Rlin = 1;
    events.clear();
    paint();
    EXPECT_TRUE(description().contains(". R= ")) << description().toStdString();
    const auto changed = events.of(QAccessible::DescriptionChanged);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].description, description());
    // Drawn again unchanged: nothing more to say.
    events.clear();
    paint();
    EXPECT_TRUE(events.of(QAccessible::DescriptionChanged).empty());
}

TEST_F(PlotterAccessibleTest, ArrowKeysStepThroughThePointsAndReadThemOut) {
    struct Step {
        int key;
        int index;
        const char* spoken;
    };
    // The start-up parabola: point i at (i + 1, (i + 1)^2).
    const std::vector<Step> steps = {
        {Qt::Key_Right, 0, "Punkt 1 von 100, X: 1.00, Y: 1.00"},
        {Qt::Key_Right, 1, "Punkt 2 von 100, X: 2.00, Y: 4.00"},
        {Qt::Key_Left, 0, "Punkt 1 von 100, X: 1.00, Y: 1.00"},
        {Qt::Key_Left, 0, "Punkt 1 von 100, X: 1.00, Y: 1.00"},
        {Qt::Key_End, 99, "Punkt 100 von 100, X: 100, Y: 10.0 k"},
        {Qt::Key_Left, 98, "Punkt 99 von 100, X: 99.0, Y: 9.80 k"},
        {Qt::Key_Home, 0, "Punkt 1 von 100, X: 1.00, Y: 1.00"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.spoken);
        events.clear();
        key(s.key);
        ASSERT_TRUE(plotter->pointCursor().active);
        EXPECT_EQ(plotter->pointCursor().index, s.index);
        EXPECT_EQ(t.app.statusText.str(),
                  coordinateText(current().x[s.index], current().y[s.index]));
        const auto focus = events.of(QAccessible::Focus);
        ASSERT_EQ(focus.size(), 1u);
        EXPECT_EQ(focus[0].name, s.spoken);
        QAccessibleInterface* point = iface->focusChild();
        ASSERT_TRUE(point);
        EXPECT_EQ(point->text(QAccessible::Name), s.spoken);
        EXPECT_EQ(iface->child(iface->indexOfChild(point)), point);
    }
}

TEST_F(PlotterAccessibleTest, ReturnPicksTheRowAsAClickDoes) {
    key(Qt::Key_End);
    for (int i = 0; i < 20; ++i)
        key(Qt::Key_Left);
    ASSERT_EQ(plotter->pointCursor().index, 79);
    key(Qt::Key_Return);
    EXPECT_EQ(t.app.editor.currentRow, 79);
    EXPECT_EQ(t.app.editor.currentColumn, 0);
}

TEST_F(PlotterAccessibleTest, PlusZoomsInMinusZoomsOutEscapeUndoes) {
    key(Qt::Key_End);
    for (int i = 0; i < 50; ++i)
        key(Qt::Key_Left);
    key(Qt::Key_Plus);
    const int zoomedIn = current().count;
    EXPECT_GE(zoomedIn, 3);
    EXPECT_LT(zoomedIn, 100);
    EXPECT_TRUE(plotter->pointCursor().index < zoomedIn);
    EXPECT_TRUE(
        description().contains(QString::number(zoomedIn) + QString::fromUtf8(" Meßpunkte")));

    // Out: twice the view, as far as the list before the zoom reaches; once that is the
    // narrower list, a further step out changes nothing.
    key(Qt::Key_Minus);
    const int zoomedOut = current().count;
    EXPECT_GT(zoomedOut, zoomedIn);
    key(Qt::Key_Minus);
    EXPECT_EQ(current().count, zoomedOut);
    key(Qt::Key_Escape);  // back to the list before the last zoom
    EXPECT_EQ(current().count, zoomedIn);

    // With Ctrl or Alt the keys are not the cursor's.
    key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(current().count, zoomedIn);
}

TEST_F(PlotterAccessibleTest, TheCursorIsDrawnOnlyWhileItIsActive) {
    const QImage before = plotter->surface().copy();
    key(Qt::Key_End);
    EXPECT_NE(plotter->surface(), before);
    // The focus goes elsewhere: the cursor goes, and the diagram is as it was.
    frame.activateEditor();
    paint();
    EXPECT_FALSE(plotter->pointCursor().active);
    EXPECT_EQ(plotter->surface(), before);
    EXPECT_EQ(iface->focusChild(), nullptr);
}

}  // namespace
}  // namespace zepo
