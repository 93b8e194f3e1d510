#pragma once

class QCoreApplication;

namespace zepo {

/// Qt's own German texts for its standard dialogs (file, print, page setup, font, colour) and
/// buttons, whatever the user's locale: every text the program shows is German. Returns false
/// when the translations are not installed; the dialogs then speak English.
bool installGermanQtTranslations(QCoreApplication& app);

}  // namespace zepo
