/*
 * Keeps one device per COM number in an INI file; the object itself holds only the file's path and
 * opens the settings anew on each call.
 */
#include "measure/qt_port_choices.h"

#include <QSettings>
#include <QStandardPaths>

namespace zepo {
namespace {

QString key(int com) {
    return QStringLiteral("Ports/COM%1").arg(com);
}

}  // namespace

QString QtPortChoices::userFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zepo/ports.ini");
}

std::string QtPortChoices::chosen(int com) const {
    if (com < 1 || com > 4) return {};
    const QSettings settings(m_file, QSettings::IniFormat);
    return settings.value(key(com)).toString().toStdString();
}

void QtPortChoices::choose(int com, const std::string& device) {
    if (com < 1 || com > 4) return;
    QSettings settings(m_file, QSettings::IniFormat);
    // Removing the key makes chosen return an empty string again, as for a number never set.
    if (device.empty())
        settings.remove(key(com));
    else
        settings.setValue(key(com), QString::fromStdString(device));
    settings.sync();
}

}  // namespace zepo
