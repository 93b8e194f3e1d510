/*
 * Sends command ids through dispatchCommand and checks what reaches the outside: message boxes and
 * dialogs at the fake desktop, highlights, repaints and closing at a recording host. Answers to
 * message boxes are queued beforehand and used up in order. The host has to be set before the
 * dispatch whose effects it should record.
 */
#include <gtest/gtest.h>

#include "app/command_dispatch.h"
#include "support/test_support.h"

namespace zepo {
namespace {

// Notes each call instead of acting on it; highlights keeps the order, so a flash reads as an on
// entry followed by an off entry for the same title.
struct RecordingHost : WindowHost {
    std::vector<std::pair<int, bool>> highlights;
    int plotterRepaints = 0;
    bool closed = false;
    void highlightMenuTitle(int position, bool on) override {
        highlights.push_back({position, on});
    }
    void repaintPlotter() override { ++plotterRepaints; }
    void closeFrame() override { closed = true; }
};

TEST(CommandDispatch, MenuTitlePositionsByGroup) {
    struct Case {
        int id, position;
    };
    // Mostly the edges of each id group. 107 and 505 still count to their groups although they lie
    // past the other ids tried there, and -1 means that no title belongs to the id, as for 24339.
    const Case cases[] = {{999, 0}, {101, 1},    {106, 1},     {201, 2},   {206, 2},   {301, 3},
                          {306, 3}, {316, 3},    {325, 3},     {401, 4},   {407, 4},   {501, 5},
                          {504, 5}, {0, 6},      {1, 6},       {24335, 6}, {24338, 6}, {701, 7},
                          {705, 7}, {24339, -1}, {0xF020, -1}, {107, 1},   {505, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(menuTitlePosition(c.id), c.position);
    }
}

TEST(CommandDispatch, AltFOnlyFlashesTheGraphTitle) {
    test::TestApp t;
    RecordingHost host;
    t.app.setWindowHost(&host);
    dispatchCommand(t.app, 306);
    // Title 3 goes on and off again, and no message or dialog follows.
    EXPECT_EQ(host.highlights, (std::vector<std::pair<int, bool>>{{3, true}, {3, false}}));
    EXPECT_TRUE(t.desktop.messages.empty());
    EXPECT_TRUE(t.desktop.dialogsRun.empty());
}

TEST(CommandDispatch, NewAsksAndClearsOnlyOnOk) {
    test::TestApp t;
    RecordingHost host;
    t.app.setWindowHost(&host);
    t.desktop.messageAnswers = {IDCANCEL};
    dispatchCommand(t.app, CmdNew);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text,
              "Alle Einsstellungen, sowie die Editordaten gehen verloren!");
    EXPECT_EQ(t.desktop.messages[0].flags, MB_OKCANCEL | MB_ICONSTOP);
    // The test app starts with 100 rows, so an unchanged count proves that cancelling cleared
    // nothing.
    EXPECT_EQ(t.app.table->columns[0].count, 100);
    EXPECT_EQ(host.plotterRepaints, 0);

    t.desktop.messageAnswers = {IDOK};
    dispatchCommand(t.app, CmdNew);
    for (const Column& c : t.app.table->columns)
        EXPECT_EQ(c.count, 0);
    EXPECT_EQ(host.plotterRepaints, 1);
}

TEST(CommandDispatch, SortXAsksAndCancelChangesNothing) {
    test::TestApp t;
    PointList& p = *t.app.currentPoints;
    // Larger than the other x values, so an ascending sort must carry it from index 0 to the last
    // index, 99.
    p.x[0] = 500;
    t.desktop.messageAnswers = {IDCANCEL, IDOK};
    dispatchCommand(t.app, CmdSortX);
    EXPECT_EQ(t.desktop.messages[0].text, "ZEPO sortiert die X-Achse aufsteigend.");
    EXPECT_EQ(t.desktop.messages[0].flags, MB_OKCANCEL | MB_ICONINFORMATION);
    EXPECT_EQ(p.x[0], 500);
    dispatchCommand(t.app, CmdSortX);
    EXPECT_EQ(p.x[0], 2);
    EXPECT_EQ(p.x[99], 500);
    // The sorted points also have to arrive in the X column of the table, not just in the point
    // list.
    EXPECT_EQ(t.app.table->columns[0].values[99], 500);
}

TEST(CommandDispatch, WithoutTheTableOnlyAboutAndEndRun) {
    test::TestApp t(false);
    RecordingHost host;
    t.app.setWindowHost(&host);
    // One or more commands from several menus; none may ask anything or even flash a title while
    // the table is absent.
    for (int id : {CmdNew, CmdSortX, CmdLoad, CmdCut, CmdDiagram, CmdStart, CmdScreen})
        dispatchCommand(t.app, id);
    EXPECT_TRUE(t.desktop.messages.empty());
    EXPECT_TRUE(host.highlights.empty());
    dispatchCommand(t.app, CmdAbout);
    EXPECT_EQ(t.desktop.dialogsRun, std::vector<int>{20});
    dispatchCommand(t.app, CmdExit);
    EXPECT_TRUE(host.closed);
}

}  // namespace
}  // namespace zepo
