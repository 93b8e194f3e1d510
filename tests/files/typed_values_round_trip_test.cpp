#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "files/temp_dir.h"
#include "table/editor_fixture.h"

namespace zepo {
namespace {

using test::EditorFixture;

/// The editor's host, which also keeps the plotter's caption.
struct CaptionSpy : test::HostSpy {
    std::string caption;
    void setPlotterCaption(Cp1252View c) override { caption = std::string(c.bytes()); }
};

TEST(TypedValuesRoundTrip, TypedSavedLoadedShown) {
    test::TempDir dir;
    const std::string path = dir.file("MESSUNG.TXT");
    {
        EditorFixture f;
        f.t.desktop.messageAnswers.push_back(IDOK);
        dispatchCommand(f.app, CmdNew);  // an empty table to type into
        for (const char* x : {"1", "2", "3"})
            f.enter(x);
        f.clickCell(0, 1);  // column A, row 0
        for (const char* y : {"1", "2*2", "4,5+4,5"})
            f.enter(y);
        f.type(" ");  // the table to the plotter
        ASSERT_EQ(f.app.currentPoints->count, 3);
        f.t.desktop.fileAnswers.push_back(path);
        dispatchCommand(f.app, CmdSaveAs);
        EXPECT_TRUE(f.t.desktop.messages.size() == 1);  // only the question of "Neu"
        EXPECT_EQ(test::readBytes(path),
                  "1.000000\t1.000000\r\n2.000000\t4.000000\r\n3.000000\t9.000000\r\n");
    }
    EditorFixture g;
    CaptionSpy host;
    g.app.setWindowHost(&host);
    g.t.desktop.fileAnswers.push_back(path);
    dispatchCommand(g.app, CmdLoad);
    ASSERT_TRUE(g.t.desktop.messages.empty());
    EXPECT_EQ(host.caption, "MESSUNG.TXT");
    EXPECT_GT(host.plotterRepaints, 0);
    const PointList& p = *g.app.currentPoints;
    ASSERT_EQ(p.count, 3);
    EXPECT_EQ(p.y[2], 9.0);
    EXPECT_EQ(p.yMax, 9.0);
    // The editor shows the loaded rows.
    EXPECT_EQ(g.textAt(5 * EditorFixture::cw + 2, 4 * EditorFixture::lh + 2), "     3.000");
    EXPECT_EQ(g.textAt(20 * EditorFixture::cw + 2, 3 * EditorFixture::lh + 2), "     4.000");
    EXPECT_EQ(g.column(0).count, 3);
    EXPECT_EQ(g.column(1).count, 3);
}

}  // namespace
}  // namespace zepo
