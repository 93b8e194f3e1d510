/*
 * Runs the about box against a fake desktop. Each test queues a script that acts on the open
 * dialog, then calls runAboutBox, which plays it; results are checked inside the script or after
 * the call returns.
 */
#include <gtest/gtest.h>

#include "app/about_box.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"

namespace zepo {
namespace {

TEST(AboutBox, TickShowsTheVariantForAQuarterSecondThenAsksForThePictureAgain) {
    test::TestApp t;
    AboutBox box(t.app);
    t.desktop.dialogScripts.push_back([&](test::FakeDialog& dialog) {
        EXPECT_EQ(dialog.timerMs, 4000);
        test::RecordingCanvas canvas;
        box.onDrawItem(dialog, 700, canvas, Rect{0, 0, 54, 94});
        const uint32_t before = t.clock.nowMs();
        dialog.tick();
        // The tick itself uses up the quarter second, so a clock at 1000 before it reads 1250
        // after it.
        EXPECT_EQ(t.clock.nowMs() - before, 250u);
        EXPECT_EQ(dialog.repainted, std::vector<int>{700});
        EXPECT_EQ(dialog.invalidated, std::vector<int>{700});
        EXPECT_FALSE(box.showingVariant());
        // One bitmap call in total for the draw and the tick together.
        ASSERT_EQ(canvas.callsOf("bitmap").size(), 1u);
        EXPECT_EQ(canvas.callsOf("bitmap")[0].args, (std::vector<int>{0, 0, 54, 94, 98, 154}));
        dialog.click(IDOK);
        EXPECT_EQ(dialog.timerMs, 0);
    });
    runAboutBox(t.app);
    EXPECT_EQ(t.desktop.dialogsRun, std::vector<int>{20});
}

TEST(AboutBox, AlwaysOpensAtItsTemplatePlace) {
    test::TestApp t;
    for (int i = 0; i < 2; ++i) {
        Rect openedAt;
        t.desktop.dialogScripts.push_back([&](test::FakeDialog& dialog) {
            openedAt = dialog.rect;
            // Moved before closing, so a remembered place would show up as 500, 500 on the second
            // pass.
            dialog.rect = Rect{500, 500, 700, 700};
            dialog.click(IDOK);
        });
        runAboutBox(t.app);
        EXPECT_EQ(openedAt, (Rect{100, 100, 400, 300}));
    }
}

}  // namespace
}  // namespace zepo
