// "Überlappend": the children one title bar apart, each still a usable window.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "app/cascade_layout.h"

namespace zepo {
namespace {

TEST(CascadeLayout, ChildrenStepDownAndKeepAUsableSize) {
    struct Case {
        const char* name;
        int width, height, count, step;
        std::vector<Rect> expected;
    };
    const Case cases[] = {
        {"none", 800, 600, 0, 20, {}},
        {"one fills the client", 800, 600, 1, 20, {{0, 0, 800, 600}}},
        {"two one step apart", 800, 600, 2, 20, {{0, 0, 780, 580}, {20, 20, 800, 600}}},
        // Never below half the client: the steps begin again where they would leave it.
        {"many in a small client",
         100,
         80,
         4,
         30,
         {{0, 0, 50, 40}, {30, 30, 80, 70}, {0, 0, 50, 40}, {30, 30, 80, 70}}},
        {"no step", 300, 200, 2, 0, {{0, 0, 300, 200}, {0, 0, 300, 200}}},
        {"an empty client", 0, -3, 2, 20, {{0, 0, 1, 1}, {0, 0, 1, 1}}},
        {"huge steps",
         800,
         600,
         3,
         INT_MAX,
         {{0, 0, 400, 300}, {0, 0, 400, 300}, {0, 0, 400, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cascadeLayout(c.width, c.height, c.count, c.step), c.expected);
    }
}

}  // namespace
}  // namespace zepo
