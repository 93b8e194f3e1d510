/*
 * Checks the data table and the point list on a TestApp, which starts with X = 1 to 100, A = X * X
 * and five empty columns. tableToPoints() and pointsToTable() carry X and A between the two, so
 * several tests change one side, transfer and look at the other. A column's count and its stored
 * values are separate: lowering the count leaves the values beyond it in memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "model/data_table.h"
#include "model/point_list.h"
#include "support/test_support.h"
#include "table/point_transfer.h"
#include "table/table_allocation.h"

namespace zepo {
namespace {

using test::TestApp;

TEST(DataTable, StartUpHoldsTheParabolaAndDefaultNames) {
    TestApp t;
    const DataTable& table = *t.app.table;
    EXPECT_EQ(table[0].count, 100);
    EXPECT_EQ(table[1].count, 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(table[0].values[i], i + 1);
        EXPECT_EQ(table[1].values[i], double(i + 1) * (i + 1));
    }
    const char* names[] = {"X-Achse", "A", "B", "C", "D", "E", "F"};
    for (int c = 0; c < kColumnCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_STREQ(table[c].name, names[c]);
        EXPECT_EQ(table[c].name[11], 0);
        if (c >= 2) {
            EXPECT_EQ(table[c].count, 0);
            EXPECT_EQ(table[c].plotMarker(), ' ');
        }
    }
    EXPECT_EQ(table[1].plotMarker(), '#');
    EXPECT_EQ(t.app.currentPoints->count, 100);
    // The extents are those of the parabola: 100 * 100 = 10000 at the last point.
    EXPECT_EQ(t.app.currentPoints->yMax, 10000.0);
    EXPECT_EQ(t.app.columnClipboard.count, 0);
    EXPECT_EQ(t.app.formulaTexts.columnEnd, "2*PI");
    EXPECT_EQ(t.app.formulaTexts.yColumnFormula, "SIN(X)");
}

TEST(DataTable, ResetWithoutParabolaEmptiesEverythingAndClearsMarkers) {
    TestApp t;
    DataTable& table = *t.app.table;
    table[3].count = 5;
    table[3].values[4] = 7.0;
    table[3].plotMarker() = '#';
    table[0].plotMarker() = 'x';
    t.app.editor.firstRow = 40;
    t.app.editor.inputLine = "12";
    resetTable(t.app, WithParabola::No);
    for (int c = 0; c < kColumnCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(table[c].count, 0);
        // The whole array is checked, not just the rows below count, as old values there could
        // come back when count grows.
        for (double v : table[c].values)
            ASSERT_EQ(v, 0.0);
    }
    EXPECT_EQ(table[3].plotMarker(), ' ');
    EXPECT_EQ(table[1].plotMarker(), '#');
    EXPECT_EQ(table[0].plotMarker(), 'x');  // X's marker is not touched
    EXPECT_EQ(t.app.editor.firstRow, 0);
    EXPECT_TRUE(t.app.editor.inputLine.empty());
}

TEST(DataTable, IsPlottedCountsXAndAWhateverTheirMarker) {
    TestApp t;
    DataTable& table = *t.app.table;
    table[1].plotMarker() = ' ';
    table[2].plotMarker() = '#';
    EXPECT_TRUE(isPlotted(table, 0));
    EXPECT_TRUE(isPlotted(table, 1));
    EXPECT_TRUE(isPlotted(table, 2));
    EXPECT_FALSE(isPlotted(table, 3));
    // Columns run from 0 to 6; index 7 is past F and counts as not plotted.
    EXPECT_FALSE(isPlotted(table, 7));
}

TEST(PointList, TableToPointsWithEmptyXLeavesThePointList) {
    TestApp t;
    t.app.table->columns[0].count = 0;
    // The 42 marks the list: a transfer would overwrite it with the 1 still stored in X.
    t.app.currentPoints->x[0] = 42;
    tableToPoints(t.app);
    EXPECT_EQ(t.app.currentPoints->count, 100);
    EXPECT_EQ(t.app.currentPoints->x[0], 42);
}

TEST(PointList, TableToPointsTakesAValuesBeyondItsCount) {
    TestApp t;
    DataTable& table = *t.app.table;
    table[1].count = 50;
    tableToPoints(t.app);
    EXPECT_EQ(t.app.currentPoints->count, 100);
    // X alone sets the number of points, so point 99 takes the 10000 left in A beyond its count of
    // 50.
    EXPECT_EQ(t.app.currentPoints->y[99], 10000.0);
}

TEST(PointList, PointsToTableCutsALongerAColumn) {
    TestApp t;
    PointList& p = *t.app.currentPoints;
    p.count = 3;
    pointsToTable(t.app);
    EXPECT_EQ(t.app.table->columns[0].count, 3);
    EXPECT_EQ(t.app.table->columns[1].count, 3);
    EXPECT_EQ(t.app.table->columns[1].values[50], 51.0 * 51.0);  // stays in memory
}

TEST(PointList, ExtentsOfOneOrNoPointAreThoseOfElementZero) {
    TestApp t;
    PointList& p = *t.app.currentPoints;
    p.x[0] = 5;
    p.y[0] = -2;
    // This second point lies outside the count in both rounds; if it were read, xMax would be 100.
    p.x[1] = 100;
    for (int16_t n : {int16_t(0), int16_t(1)}) {
        p.count = n;
        computeExtents(t.app, p);
        EXPECT_EQ(p.xMin, 5);
        EXPECT_EQ(p.xMax, 5);
        EXPECT_EQ(p.yMin, -2);
        EXPECT_EQ(p.yMax, -2);
    }
}

TEST(PointList, SortByXReordersXAndAOnlyAndKeepsTheBackup) {
    TestApp t;
    PointList& p = *t.app.currentPoints;
    p.count = 3;
    const double xs[] = {3, 1, 2}, ys[] = {30, 10, 20};
    for (int i = 0; i < 3; ++i) {
        p.x[i] = xs[i];
        p.y[i] = ys[i];
    }
    DataTable& table = *t.app.table;
    table[2].count = 3;
    table[2].values[0] = 7;
    ASSERT_TRUE(sortPointsByX(t.app));
    // Carries the sorted pairs from the list into X and A. B takes no part, so its 7 stays in row
    // 0.
    pointsToTable(t.app);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.x[i], i + 1);
        EXPECT_EQ(p.y[i], 10 * (i + 1));
        EXPECT_EQ(table[0].values[i], i + 1);
        EXPECT_EQ(table[1].values[i], 10 * (i + 1));
    }
    EXPECT_EQ(table[2].values[0], 7);
    // The backup holds the order before sorting, where 3 came first.
    EXPECT_EQ(t.app.backupPoints->x[0], 3);
}

TEST(PointList, SortByXWithNaNsStaysWellDefined) {
    TestApp t;
    PointList& p = *t.app.currentPoints;
    p.count = 4;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double xs[] = {2, nan, 1, 3};
    for (int i = 0; i < 4; ++i)
        p.x[i] = xs[i];
    // NaN compares false with every number, so a plain < is no valid order for a sort; the numbers
    // must still come out ascending, with the NaN last.
    ASSERT_TRUE(sortPointsByX(t.app));
    EXPECT_EQ(p.x[0], 1);
    EXPECT_EQ(p.x[1], 2);
    EXPECT_EQ(p.x[2], 3);
    // Only NaN differs from itself.
    EXPECT_NE(p.x[3], p.x[3]);
}

TEST(DataTable, CommandsNeedingTheTableDoNothingWithoutIt) {
    // Without start-up no table is allocated, so each call has to notice that and return;
    // resetTable() must not allocate one either.
    TestApp t(false);
    tableToPoints(t.app);
    pointsToTable(t.app);
    EXPECT_FALSE(sortPointsByX(t.app));
    resetTable(t.app, WithParabola::No);
    EXPECT_FALSE(t.app.dataReady());
}

}  // namespace
}  // namespace zepo
