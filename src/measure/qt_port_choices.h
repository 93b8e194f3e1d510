#pragma once

#include <QString>

#include "measure/serial_ports.h"

namespace zepo {

/// The user's choice of COM1..COM4, kept by QSettings in an INI file of its own.
class QtPortChoices : public PortChoices {
public:
    explicit QtPortChoices(QString iniFile) : m_file(std::move(iniFile)) {}
    /// ports.ini in the user's config folder ($XDG_CONFIG_HOME/zepo on Linux).
    static QString userFile();

    std::string chosen(int com) const override;
    void choose(int com, const std::string& device) override;

private:
    QString m_file;
};

}  // namespace zepo
