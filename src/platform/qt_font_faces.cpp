/*
 * Turns a LogFont into a Qt font with its metrics once and hands out the same entry on later
 * requests. face() searches the cache and fills it on a miss; the two width functions measure with
 * the metrics stored in the face they are given.
 */
#include "platform/qt_font_faces.h"

#include <QFontInfo>
#include <QPaintDevice>
#include <algorithm>
#include <cstring>

#include "platform/qt_canvas.h"
#include "platform/qt_text.h"

namespace zepo {

QtFontFaces::QtFontFaces(const QPaintDevice* device) : m_device(device) {}

QtFontFaces::~QtFontFaces() = default;

const QtFontFace& QtFontFaces::face(const LogFont& lf) const {
    // Equality is bytewise: two LogFonts that differ in a single byte get separate entries, even
    // if Qt would draw them alike.
    for (const auto& f : m_faces)
        if (std::memcmp(&f->logFont, &lf, sizeof lf) == 0) return *f;
    QFont font = fontFromLogFont(lf);
    const QFontInfo info(font);
    font.setFamily(info.family());
    const QFontMetrics fm = m_device ? QFontMetrics(font, m_device) : QFontMetrics(font);
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF natural =
        m_device ? QFontMetricsF(unhinted, m_device) : QFontMetricsF(unhinted);
    auto f = std::unique_ptr<QtFontFace>(new QtFontFace{{}, lf, font, fm, natural});
    f->family = font.family().toStdString();
    f->pixelSize = font.pixelSize();
    f->weight = font.weight();
    f->italic = font.italic();
    f->underline = font.underline();
    f->strikeOut = font.strikeOut();
    f->fixedPitch = info.fixedPitch();
    f->metrics = TextMetrics{fm.height(),           fm.ascent(),   fm.descent(),
                             fm.averageCharWidth(), fm.maxWidth(), std::max(0, fm.leading())};
    // Entries are held by pointer and never removed, so a reference handed out earlier stays valid
    // when the vector grows.
    m_faces.push_back(std::move(f));
    return *m_faces.back();
}

int QtFontFaces::textWidth(const FontFace& face, Cp1252View text) const {
    // Only faces of this measure come back here.
    return static_cast<const QtFontFace&>(face).fontMetrics.horizontalAdvance(fromCp1252(text));
}

double QtFontFaces::naturalWidth(const FontFace& face, Cp1252View text) const {
    return static_cast<const QtFontFace&>(face).unhinted.horizontalAdvance(fromCp1252(text));
}

}  // namespace zepo
