// The editor on the recording canvas at several pixel ratios: it names its font in screen
// pixels and lays out in physical ones.

#include <gtest/gtest.h>

#include "state/app_state.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"
#include "table/editor_layout.h"
#include "table/editor_painting.h"

namespace zepo {
namespace {

TEST(EditorPixelRatio, LaysOutInPhysicalPixels) {
    struct Case {
        const char* name;
        double ratio;
        int cellWidth, lineHeight;
    };
    // The editor font (-13) is 13 pixels high and 6 wide at 1x on the recording canvas; the
    // two pixels between the lines scale too.
    const Case cases[] = {{"1x", 1.0, 6, 15}, {"2x", 2.0, 13, 30}, {"1.5x", 1.5, 10, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp t;
        test::RecordingCanvas canvas(DeviceSize{640, 480, 208, 156}.scaledTo(c.ratio),
                                     FontUnits::LogicalPixels);
        createEditor(t.app.editor, canvas, int(400 * c.ratio));
        EXPECT_EQ(t.app.editor.cellWidth, c.cellWidth);
        EXPECT_EQ(t.app.editor.lineHeight, c.lineHeight);
        t.app.editorSurface = &canvas;
        repaintEditor(t.app);
        t.app.editorSurface = nullptr;
        const auto texts = canvas.callsOf("text");
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].font.lfHeight, -13);  // the font as the editor names it
        // The default font's 16-pixel cell is scaled as well.
        EXPECT_EQ(canvas.textMetrics().tmHeight, int(16 * c.ratio + 0.5));
    }
}

}  // namespace
}  // namespace zepo
