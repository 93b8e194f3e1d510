#pragma once

// A scroll bar that paints without Qt's thread pool. The raster engine hands any fill of 96
// rows or more to its pool and waits for it; a tall bar's groove is such a fill, so every
// line the editor scrolls during a measurement cost two thread switches. While the pointer is
// away and no button is held, the bar is drawn band by band into its own image and shown in
// bands; otherwise it paints as Qt's own bar does.

#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace zepo {

class BandedScrollBar : public QScrollBar {
public:
    explicit BandedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    /// Whether the next paint goes band by band (the style's drawing allows it and nothing
    /// on the bar is hovered or held).
    bool paintsInBands() const;
    /// The bar as the next paint draws it, in physical pixels at the widget's ratio.
    QImage banded() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void sliderChange(SliderChange change) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// What the style's drawing of the bar depends on.
    struct Look {
        const QStyle* style = nullptr;
        QSize size;
        double ratio = 0;
        int state = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qint64 palette = 0;
        QRect subLine, addLine, slider, groove;
        bool operator==(const Look&) const = default;
    };
    Look look(const QStyleOptionSlider& option) const;
    void drawBands(QImage& image, const QStyleOptionSlider& option) const;
    QStyleOptionSlider options() const;

    QImage m_image;
    Look m_drawn;  ///< what m_image shows
    bool m_pressed = false;
};

}  // namespace zepo
