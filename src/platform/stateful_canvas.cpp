/*
 * Keeps the current drawing state with a stack of saved copies, and derives the device font from
 * the state's font, the font units and the pixel ratio. Setting the font or its units, or
 * restoring another font, recomputes the derived font before fontChanged runs, so a backend's
 * override already reads the new deviceFont().
 */
#include "platform/stateful_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/device_coordinate.h"

namespace zepo {

LogFont deviceFontOf(const LogFont& font, FontUnits units, double ratio) {
    if (units == FontUnits::DevicePixels || ratio == 1.0) return font;
    LogFont f = font;
    // A positive height stays a cell height and a negative one a character height.
    const int height = font.lfHeight == 0 ? 16 : font.lfHeight;
    f.lfHeight = toDevice(std::round(height * ratio));
    // Height 0 would ask for the default cell again, so a font scaled down to nothing stays 1
    // high.
    if (f.lfHeight == 0) f.lfHeight = 1;
    f.lfWidth = toDevice(std::round(font.lfWidth * ratio));
    return f;
}

StatefulCanvas::StatefulCanvas(const DeviceSize& device, FontUnits units)
    : m_device(device), m_units(units) {
    m_device.devicePixelRatio = clampPixelRatio(device.devicePixelRatio);
    std::strncpy(m_state.font.lfFaceName, "System", sizeof m_state.font.lfFaceName - 1);
    // fontChanged is not called here: during construction the call would not reach a derived
    // class's override.
    updateDeviceFont();
}

void StatefulCanvas::setFontUnits(FontUnits units) {
    m_units = units;
    updateDeviceFont();
    fontChanged();
}

void StatefulCanvas::save() {
    m_saved.push_back(m_state);
}

void StatefulCanvas::restore() {
    if (m_saved.empty()) return;
    // Compared before m_state is overwritten. Bytes behind the face name's end count too; a
    // difference there only costs a needless update.
    const bool fontSame = std::memcmp(&m_saved.back().font, &m_state.font, sizeof(LogFont)) == 0;
    m_state = m_saved.back();
    m_saved.pop_back();
    if (!fontSame) {
        updateDeviceFont();
        fontChanged();
    }
    clipChanged();
}

void StatefulCanvas::setFont(const LogFont& font) {
    m_state.font = font;
    updateDeviceFont();
    fontChanged();
}

void StatefulCanvas::setClipRect(const Rect& r) {
    m_state.clipped = true;
    m_state.clip = r;
    clipChanged();
}

void StatefulCanvas::clearClip() {
    m_state.clipped = false;
    clipChanged();
}

void StatefulCanvas::updateDeviceFont() {
    m_deviceFont = deviceFontOf(m_state.font, m_units, m_device.devicePixelRatio);
}

}  // namespace zepo
