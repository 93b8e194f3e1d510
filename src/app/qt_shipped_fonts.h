#pragma once

#include <QString>

namespace zepo {

// The Windows package carries the diagram's Liberation fonts in "fonts" beside zepo.exe:
// qt_canvas draws the old dialog fonts with them, and Windows has none of them.

/// The fonts folder beside a program in programFolder.
QString shippedFontFolder(const QString& programFolder);

/// Before the application object of --render: the offscreen platform on Windows reads its fonts
/// only from QT_QPA_FONTDIR, so it is pointed at the shipped folder when there is one and the
/// environment names none.
void pointOffscreenFontsAt(const QString& folder);

/// Registers every TrueType font of the folder with the application; how many it took.
int registerFontsIn(const QString& folder);

}  // namespace zepo
