/*
 * Checks that UndoHistory can take a table and a point list back and forward through recorded
 * changes and return exactly the same bits. The tests edit a State directly and hand its table and
 * points to reset, record, undo and redo, which write restored values into those same objects.
 * Deep copies of State taken along the way are the expected results. Later tests cover the order
 * of steps, what happens at the byte cap and how the saved mark moves with the position.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/undo_history.h"
#include "support/bitwise_state.h"

namespace zepo {
namespace {

using test::nanWithPayload;
using test::samePoints;

// Holds the two objects on the heap, so a State is just two pointers on the stack or in a vector.
struct State {
    std::unique_ptr<DataTable> table = std::make_unique<DataTable>();
    std::unique_ptr<PointList> points = std::make_unique<PointList>();

    State() {
        for (int c = 0; c < kColumnCount; ++c) {
            Column& col = (*table)[c];
            col.count = 10;
            setColumnName(col, c == 0 ? "X-Achse" : "A");
            col.plotMarker() = ' ';
            // Rows past the count of 10 are filled too, because some tests edit there, such as row
            // 999, and expect those rows back as well. Column 2 row 5 starts as 2005.
            for (int r = 0; r < kMaxRows; ++r)
                col.values[r] = c * 1000 + r;
        }
        points->count = 10;
        for (int r = 0; r < kMaxRows; ++r)
            points->x[r] = points->y[r] = r;
    }
    // The unique_ptr members rule out a default copy, so both objects are cloned, and later edits
    // to one State leave its copies alone. Declaring this also suppresses the implicit move, so a
    // growing vector of States clones its elements.
    State(const State& o)
        : table(std::make_unique<DataTable>(*o.table)),
          points(std::make_unique<PointList>(*o.points)) {}
    // Plain comparison of doubles would not do here: a NaN is unequal to itself, and -0.0 equals
    // 0.0.
    bool operator==(const State& o) const {
        return sameTable(*table, *o.table) && samePoints(*points, *o.points);
    }
};

TEST(UndoHistory, EachKindOfChangeGoesBackAndComesAgainToTheBit) {
    struct Case {
        const char* name;
        std::function<void(State&)> change;
    };
    const std::vector<Case> cases = {
        {"one value", [](State& s) { (*s.table)[1].values[3] = 42.5; }},
        {"minus zero for zero", [](State& s) { (*s.table)[2].values[0] = -0.0; }},
        {"a NaN payload", [](State& s) { (*s.table)[3].values[999] = nanWithPayload(0x12345); }},
        {"another NaN payload",
         [](State& s) {
             (*s.table)[3].values[999] = nanWithPayload(0x12345);
             (*s.table)[4].values[5] = nanWithPayload(1);
         }},
        {"a count", [](State& s) { (*s.table)[0].count = 1000; }},
        {"a name", [](State& s) { setColumnName((*s.table)[6], "Spannung"); }},
        {"a marker", [](State& s) { (*s.table)[5].plotMarker() = '#'; }},
        {"a whole column",
         [](State& s) {
             for (double& v : (*s.table)[1].values)
                 v = -v;
         }},
        {"every column",
         [](State& s) {
             // The square roots of 0 and 1 are 0 and 1, so the first two rows of column 0 keep
             // their bits while the rows after them change.
             for (Column& c : s.table->columns)
                 for (double& v : c.values)
                     v = std::sqrt(v);
         }},
        {"the point list",
         [](State& s) {
             s.points->count = 3;
             s.points->x[2] = -0.0;
             s.points->yMax = std::numeric_limits<double>::infinity();
         }},
        {"a table of zeros", [](State& s) { *s.table = DataTable{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State s;
        UndoHistory h;
        h.reset(*s.table, *s.points);
        const State before(s);
        c.change(s);
        const State after(s);
        // A failed ASSERT leaves the whole test, so the remaining cases do not run either; a
        // failed EXPECT lets them go on.
        ASSERT_TRUE(h.record(*s.table, *s.points));
        ASSERT_TRUE(h.undo(*s.table, *s.points));
        EXPECT_TRUE(s == before);
        EXPECT_FALSE(h.canUndo());
        ASSERT_TRUE(h.redo(*s.table, *s.points));
        EXPECT_TRUE(s == after);
        EXPECT_FALSE(h.canRedo());
        // A change that only rewrites the same bits is no step.
        EXPECT_FALSE(h.record(*s.table, *s.points));
    }
}

TEST(UndoHistory, NothingToUndoOrRedoLeavesTheStateAlone) {
    State s;
    UndoHistory h;
    const State start(s);
    EXPECT_FALSE(h.undo(*s.table, *s.points));  // before any state was seen
    EXPECT_FALSE(h.redo(*s.table, *s.points));
    EXPECT_TRUE(s == start);
    h.reset(*s.table, *s.points);
    EXPECT_FALSE(h.undo(*s.table, *s.points));
    EXPECT_FALSE(h.redo(*s.table, *s.points));
    EXPECT_TRUE(s == start);
}

TEST(UndoHistory, AChangeNotYetRecordedIsTheFirstToGoBack) {
    State s;
    UndoHistory h;
    h.reset(*s.table, *s.points);
    const State start(s);
    (*s.table)[1].values[0] = 7;
    // No record call came before this, so undo has to take in the pending edit itself. Otherwise
    // the 7 would be lost and redo could not bring it back in place of 1000.
    ASSERT_TRUE(h.undo(*s.table, *s.points));
    EXPECT_TRUE(s == start);
    ASSERT_TRUE(h.redo(*s.table, *s.points));
    EXPECT_EQ((*s.table)[1].values[0], 7);
}

TEST(UndoHistory, ANewChangeDropsTheRedoSteps) {
    State s;
    UndoHistory h;
    h.reset(*s.table, *s.points);
    (*s.table)[1].values[0] = 1;
    h.record(*s.table, *s.points);
    (*s.table)[1].values[0] = 2;
    h.record(*s.table, *s.points);
    // Takes the cell from 2 back to 1. The edit to column 2 then replaces the step to 2, leaving
    // two steps: 1000 to 1 in column 1, and 2000 to 3 in column 2.
    ASSERT_TRUE(h.undo(*s.table, *s.points));
    EXPECT_TRUE(h.canRedo());
    (*s.table)[2].values[0] = 3;
    ASSERT_TRUE(h.record(*s.table, *s.points));
    EXPECT_FALSE(h.canRedo());
    EXPECT_FALSE(h.redo(*s.table, *s.points));
    EXPECT_EQ((*s.table)[1].values[0], 1);
    EXPECT_EQ((*s.table)[2].values[0], 3);
    EXPECT_EQ(h.stepCount(), 2u);
    ASSERT_TRUE(h.undo(*s.table, *s.points));
    ASSERT_TRUE(h.undo(*s.table, *s.points));
    EXPECT_TRUE(s == State());
}

TEST(UndoHistory, HundredsOfStepsGoBackOneByOne) {
    State s;
    UndoHistory h;
    h.reset(*s.table, *s.points);
    std::vector<State> states{s};
    for (int i = 0; i < 500; ++i) {
        (*s.table)[1 + i % 6].values[(i * 37) % kMaxRows] = i + 0.25;
        // Table and points change together here and must still count as one step. At i = 0 the
        // count goes from 10 to 0, and the largest value, 450, fits int16_t.
        if (i % 50 == 0) s.points->count = static_cast<int16_t>(i);
        ASSERT_TRUE(h.record(*s.table, *s.points));
        states.push_back(s);
    }
    EXPECT_EQ(h.stepCount(), 500u);
    for (int i = 499; i >= 0; --i) {
        ASSERT_TRUE(h.undo(*s.table, *s.points));
        // states[i] is the state before edit i, so the first undo must land on states[499] and the
        // last on states[0].
        ASSERT_TRUE(s == states[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_FALSE(h.undo(*s.table, *s.points));
    for (int i = 1; i <= 500; ++i) {
        ASSERT_TRUE(h.redo(*s.table, *s.points));
        ASSERT_TRUE(s == states[static_cast<std::size_t>(i)]) << i;
    }
}

TEST(UndoHistory, AOneCellEditCostsWhatItChanged) {
    State s;
    UndoHistory h;
    h.reset(*s.table, *s.points);
    (*s.table)[1].values[500] = 1.5;
    (*s.table)[1].count = 501;  // a new row, as a commit below the end makes
    h.record(*s.table, *s.points);
    // A copy of the whole column would take 8000 bytes for its values alone, so this bound holds
    // only if the step stores little beyond the changed cell and count.
    EXPECT_LT(h.bytesKept(), 200u);
}

TEST(UndoHistory, TheCapDropsTheOldestSteps) {
    State s;
    UndoHistory h(2000);
    h.reset(*s.table, *s.points);
    std::vector<State> states{s};
    for (int i = 0; i < 100; ++i) {
        (*s.table)[1].values[i * 7] = -i;
        h.record(*s.table, *s.points);
        states.push_back(s);
        EXPECT_LE(h.bytesKept(), 2000u);
    }
    const std::size_t kept = h.stepCount();
    ASSERT_GT(kept, 10u);
    // Fewer than 100 steps left proves that the cap really dropped some; without that the checks
    // below would show nothing about it.
    ASSERT_LT(kept, 100u);
    for (std::size_t i = 0; i < kept; ++i)
        ASSERT_TRUE(h.undo(*s.table, *s.points));
    // With 40 steps kept, for example, 40 undos from states[100] end at states[60], the oldest
    // state still within reach.
    EXPECT_TRUE(s == states[100 - kept]);
    EXPECT_FALSE(h.undo(*s.table, *s.points));
    EXPECT_TRUE(s == states[100 - kept]);
}

TEST(UndoHistory, AStepLargerThanTheCapLeavesNothingHalf) {
    State s;
    UndoHistory h(4000);
    h.reset(*s.table, *s.points);
    (*s.table)[1].values[0] = 5;
    h.record(*s.table, *s.points);
    for (double& v : (*s.table)[2].values)
        v = -1;  // 8000 bytes of change
    // The change is reported even though its step is too big to keep. The earlier small step has
    // to go as well: undoing it alone would put 1000 back beside a column of -1, a mix that never
    // existed.
    EXPECT_TRUE(h.record(*s.table, *s.points));
    const State now(s);
    EXPECT_EQ(h.stepCount(), 0u);
    EXPECT_EQ(h.bytesKept(), 0u);
    EXPECT_FALSE(h.undo(*s.table, *s.points));
    EXPECT_TRUE(s == now);
    // The history goes on from the table as it is.
    (*s.table)[3].values[0] = 9;
    h.record(*s.table, *s.points);
    ASSERT_TRUE(h.undo(*s.table, *s.points));
    EXPECT_TRUE(s == now);
}

TEST(UndoHistory, TheSavedStateIsKnownAgainOnTheWayBack) {
    State s;
    UndoHistory h;
    h.markSaved();
    h.reset(*s.table, *s.points);
    EXPECT_TRUE(h.atSaved());
    (*s.table)[1].values[0] = 1;
    h.record(*s.table, *s.points);
    EXPECT_FALSE(h.atSaved());
    (*s.table)[1].values[0] = 2;
    h.markSaved();  // saved with this change: the mark lands with the next record
    h.record(*s.table, *s.points);
    EXPECT_TRUE(h.atSaved());
    h.undo(*s.table, *s.points);
    EXPECT_FALSE(h.atSaved());
    h.redo(*s.table, *s.points);
    EXPECT_TRUE(h.atSaved());
    h.undo(*s.table, *s.points);
    h.undo(*s.table, *s.points);
    // The mark moved to the state holding 2, so the starting state, saved at first, no longer
    // counts as saved.
    EXPECT_FALSE(h.atSaved());
    // A new change from here drops the saved state's step: it cannot be reached again.
    (*s.table)[2].values[0] = 3;
    h.record(*s.table, *s.points);
    EXPECT_FALSE(h.atSaved());
    h.undo(*s.table, *s.points);
    EXPECT_FALSE(h.atSaved());
    ASSERT_TRUE(h.redo(*s.table, *s.points));
    EXPECT_FALSE(h.atSaved());
}

}  // namespace
}  // namespace zepo
