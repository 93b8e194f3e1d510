#include <gtest/gtest.h>

#include "platform/text_encoding.h"
#include "state/math_error_notice.h"
#include "support/test_support.h"

namespace zepo {
namespace {

TEST(MathErrorNotice, ShowsOneNoticePerBurstAndAlwaysYieldsOne) {
    test::TestApp t;
    t.clock.set(0xFFFFF000u);  // close to the wrap of the 32-bit count
    MathErrorNotice& notice = t.app.mathNotice;

    EXPECT_EQ(notice.mathError("log"), 1.0);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text,
              cp1252("Die Aktion führte zu einem MATHEMATISCHER FEHLER bei:\n log\nManuelle "
                     "Skalierung...?"));
    EXPECT_EQ(t.desktop.messages[0].caption, "ZEPO");
    EXPECT_EQ(t.desktop.messages[0].flags, 0x40);

    t.clock.advance(2000);  // 2 s later: quiet, and the quiet period moves on
    EXPECT_EQ(notice.mathError("sqrt"), 1.0);
    EXPECT_EQ(t.desktop.messages.size(), 1u);

    t.clock.advance(4000);  // 6 s after the first, 4 s after the second: still quiet
    EXPECT_EQ(notice.mathError("pow"), 1.0);
    EXPECT_EQ(t.desktop.messages.size(), 1u);

    t.clock.advance(5001);  // past the wrap and past the period
    EXPECT_EQ(notice.mathError("exp"), 1.0);
    ASSERT_EQ(t.desktop.messages.size(), 2u);
    EXPECT_NE(t.desktop.messages[1].text.find(" exp\n"), std::string::npos);
}

TEST(MathErrorNotice, QuietPeriodCountsFromTheMomentTheBoxClosed) {
    test::TestApp t;
    // The user keeps the first box open for 10 s.
    struct SlowUser : test::ScriptedDesktop {
        ManualClock* clock = nullptr;
        int showMessage(Cp1252View text, Cp1252View caption, int flags) override {
            clock->advance(10000);
            return ScriptedDesktop::showMessage(text, caption, flags);
        }
    } desktop;
    desktop.clock = &t.clock;
    MathErrorNotice notice(t.clock, desktop);
    notice.mathError("log");
    t.clock.advance(3000);
    notice.mathError("log");
    EXPECT_EQ(desktop.messages.size(), 1u);
}

}  // namespace
}  // namespace zepo
