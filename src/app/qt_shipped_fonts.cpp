/*
 * Locates a font folder beside the program and brings its fonts to Qt, either through an
 * environment variable set before the application object exists or by registering each TrueType
 * file.
 */
#include "app/qt_shipped_fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace zepo {

QString shippedFontFolder(const QString& programFolder) {
    return QDir(programFolder).filePath("fonts");
}

void pointOffscreenFontsAt(const QString& folder) {
    if (qEnvironmentVariableIsSet("QT_QPA_FONTDIR") || !QDir(folder).exists()) return;
    // Qt reads the variable back with QFile::decodeName.
    qputenv("QT_QPA_FONTDIR", QFile::encodeName(QDir::toNativeSeparators(folder)));
}

int registerFontsIn(const QString& folder) {
    int taken = 0;
    const QDir dir(folder);
    // A missing folder lists nothing and gives 0; a file Qt rejects returns -1 and is not counted.
    for (const QString& name : dir.entryList({"*.ttf"}, QDir::Files))
        if (QFontDatabase::addApplicationFont(dir.filePath(name)) >= 0) ++taken;
    return taken;
}

}  // namespace zepo
