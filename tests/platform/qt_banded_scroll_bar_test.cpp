// The banded scroll bar shows the pixels Qt's own bar paints, at every size, position and
// pixel ratio it meets, and falls back to Qt's paint while it is held.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <string>

#include "platform/qt_banded_scroll_bar.h"
#include "support/qt_frame.h"

namespace zepo {
namespace {

QImage shot(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/// Empty when the pictures are the same; otherwise how and where they differ.
std::string differences(const QImage& got, const QImage& want) {
    if (got.size() != want.size())
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) +
               " against " + std::to_string(want.width()) + "x" + std::to_string(want.height());
    std::string text;
    int count = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y) && ++count <= 5) {
                char line[80];
                std::snprintf(line, sizeof line, "(%d,%d) %08x against %08x; ", x, y,
                              got.pixel(x, y), want.pixel(x, y));
                text += line;
            }
    return count ? std::to_string(count) + " pixels differ: " + text : std::string();
}

/// Qt's bar and ours in one shown window, set up alike, away from the window's corner where
/// the pointer may be.
struct TwoBars {
    explicit TwoBars(Qt::Orientation orientation)
        : plain(orientation, &window), banded(orientation, &window) {}
    template <typename SetUp>
    void setUp(SetUp setUp) {
        setUp(static_cast<QScrollBar&>(plain));
        setUp(static_cast<QScrollBar&>(banded));
    }
    bool show(QPoint bandedAt) {
        plain.move(20, 20);
        banded.move(bandedAt);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    QWidget window;
    QScrollBar plain;
    BandedScrollBar banded;
};

struct BarCase {
    Qt::Orientation orientation;
    int length;
    int maximum, pageStep, value;
    bool enabled;
};

class BandedScrollBarPixels : public ::testing::TestWithParam<BarCase> {};

TEST_P(BandedScrollBarPixels, AreThoseOfQtsOwnBar) {
    const BarCase c = GetParam();
    TwoBars bars(c.orientation);
    bars.setUp([&c](QScrollBar& bar) {
        const QSize hint = bar.sizeHint();
        bar.resize(c.orientation == Qt::Vertical ? QSize(hint.width(), c.length)
                                                 : QSize(c.length, hint.height()));
        bar.setRange(0, c.maximum);
        bar.setPageStep(c.pageStep);
        bar.setValue(c.value);
        bar.setEnabled(c.enabled);
    });
    ASSERT_TRUE(bars.show(QPoint(20, c.length + 40)));
    ASSERT_TRUE(bars.banded.paintsInBands());
    const QImage want = shot(bars.plain);
    EXPECT_EQ(differences(shot(bars.banded), want), "");
    EXPECT_EQ(differences(bars.banded.banded().convertToFormat(QImage::Format_RGB32), want), "");
}

INSTANTIATE_TEST_SUITE_P(SizesAndPositions, BandedScrollBarPixels,
                         ::testing::Values(BarCase{Qt::Vertical, 60, 100, 50, 0, true},
                                           BarCase{Qt::Vertical, 200, 30000, 50, 15000, true},
                                           BarCase{Qt::Vertical, 437, 30000, 50, 30000, true},
                                           BarCase{Qt::Vertical, 437, 100, 10, 37, false},
                                           BarCase{Qt::Vertical, 1001, 5, 1, 2, true},
                                           BarCase{Qt::Horizontal, 640, 30000, 50, 100, true}));

// Line by line, as a measurement scrolls the editor: the slider's pixels move only now and
// then, and each paint shows what Qt's bar shows for that value.
TEST(BandedScrollBar, FollowsTheValueLineByLine) {
    TwoBars bars(Qt::Vertical);
    bars.setUp([](QScrollBar& bar) {
        bar.resize(bar.sizeHint().width(), 437);
        bar.setRange(0, 30000);
        bar.setPageStep(50);
    });
    ASSERT_TRUE(bars.show(QPoint(60, 20)));
    QScrollBar& plain = bars.plain;
    BandedScrollBar& banded = bars.banded;
    QImage last;
    int moves = 0;
    for (int value = 14900; value <= 15400; value += 29) {
        plain.setValue(value);
        banded.setValue(value);
        QApplication::processEvents();  // the screen, repainted or not
        const QImage want = shot(plain);
        ASSERT_EQ(differences(shot(banded), want), "") << "value " << value;
        ASSERT_EQ(
            differences(test::onScreen(banded, banded.rect()).convertToFormat(QImage::Format_RGB32),
                        test::onScreen(plain, plain.rect()).convertToFormat(QImage::Format_RGB32)),
            "")
            << "value " << value;
        if (!last.isNull() && want != last) ++moves;
        last = want;
    }
    EXPECT_GT(moves, 2);  // the slider did move among the values
    banded.setEnabled(false);
    plain.setEnabled(false);
    EXPECT_EQ(differences(shot(banded), shot(plain)), "");
}

TEST(BandedScrollBar, HeldItPaintsAsQtsOwnBar) {
    TwoBars bars(Qt::Vertical);
    bars.setUp([](QScrollBar& bar) {
        bar.resize(bar.sizeHint().width(), 300);
        bar.setRange(0, 100);
        bar.setValue(40);
    });
    ASSERT_TRUE(bars.show(QPoint(60, 20)));
    QScrollBar& plain = bars.plain;
    BandedScrollBar& banded = bars.banded;
    const QPoint arrow(plain.width() / 2, 300 - 4);  // on the lower arrow
    QTest::mousePress(&plain, Qt::LeftButton, {}, arrow);
    QTest::mousePress(&banded, Qt::LeftButton, {}, arrow);
    EXPECT_FALSE(banded.paintsInBands());
    EXPECT_EQ(differences(shot(banded), shot(plain)), "");
    QTest::mouseRelease(&plain, Qt::LeftButton, {}, arrow);
    QTest::mouseRelease(&banded, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(banded.value(), plain.value());
    EXPECT_EQ(differences(shot(banded), shot(plain)), "");
}

}  // namespace
}  // namespace zepo
