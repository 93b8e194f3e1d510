#include "platform/qt_banded_scroll_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

#include "platform/qt_canvas.h"

namespace zepo {

namespace {

/// Fewer rows than the raster engine gives to its pool.
constexpr int kBandRows = 64;

}  // namespace

BandedScrollBar::BandedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

bool BandedScrollBar::paintsInBands() const {
    // Fusion fills the whole bar with its opaque groove first, so a band drawn on its own has
    // the pixels the bar would have there; other styles may leave the background showing.
    return !m_pressed && !underMouse() &&
           style()->name().compare("fusion", Qt::CaseInsensitive) == 0;
}

QImage BandedScrollBar::banded() const {
    QImage image;
    drawBands(image, options());
    return image;
}

QStyleOptionSlider BandedScrollBar::options() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;  // nothing hovered, nothing held
    return option;
}

BandedScrollBar::Look BandedScrollBar::look(const QStyleOptionSlider& option) const {
    const auto part = [&](QStyle::SubControl sc) {
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, sc, this);
    };
    return Look{style(),
                size(),
                surfaceRatio(*this),
                int(option.state),
                option.direction,
                option.palette.cacheKey(),
                part(QStyle::SC_ScrollBarSubLine),
                part(QStyle::SC_ScrollBarAddLine),
                part(QStyle::SC_ScrollBarSlider),
                part(QStyle::SC_ScrollBarGroove)};
}

void BandedScrollBar::drawBands(QImage& image, const QStyleOptionSlider& option) const {
    const double ratio = surfaceRatio(*this);
    const QSize size = physicalSize(this->size(), ratio);
    if (image.size() != size) image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    for (int top = 0; top < size.height(); top += kBandRows) {
        const int rows = std::min(kBandRows, size.height() - top);
        // The band's rows of the image as an image of their own: its edges clip the drawing,
        // whatever clip the style sets.
        QImage band(image.scanLine(top), size.width(), rows, image.bytesPerLine(), image.format());
        band.setDevicePixelRatio(ratio);
        QPainter painter(&band);
        painter.setPen(QPen(palette().brush(foregroundRole()), 1));
        painter.setBackground(palette().brush(backgroundRole()));
        painter.setFont(font());
        painter.translate(0, -top / ratio);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    }
}

void BandedScrollBar::paintEvent(QPaintEvent* event) {
    if (!paintsInBands()) {
        m_image = QImage();
        QScrollBar::paintEvent(event);
        return;
    }
    // A scrolled line moves the value, but the slider's pixels move only every few lines.
    const QStyleOptionSlider option = options();
    const Look now = look(option);
    if (m_image.isNull() || !(now == m_drawn)) {
        drawBands(m_image, option);
        m_drawn = now;
    }
    QPainter painter(this);
    drawSurface(painter, event->rect(), m_image, surfaceRatio(*this));
}

void BandedScrollBar::sliderChange(SliderChange change) {
    // Qt repaints the bar at every new value; the screen already shows a value whose slider
    // sits on the same pixels.
    if (change == SliderValueChange && !m_image.isNull() && paintsInBands() &&
        look(options()) == m_drawn)
        return;
    QScrollBar::sliderChange(change);
}

void BandedScrollBar::mousePressEvent(QMouseEvent* event) {
    m_pressed = true;
    QScrollBar::mousePressEvent(event);
}

void BandedScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QScrollBar::mouseReleaseEvent(event);
    m_pressed = event->buttons() != Qt::NoButton;
}

}  // namespace zepo
