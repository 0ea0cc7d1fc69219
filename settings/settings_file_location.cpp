// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace chronika {

QString SettingsFileNameFor(const QString& executableFilePath)
{
    // completeBaseName cuts only at the last dot, so "Chronika.v2.bin" gives "Chronika.v2.INI",
    // and a name without a dot is kept whole.
    return QFileInfo(executableFilePath).completeBaseName() + QStringLiteral(".INI");
}

QString SettingsFilePathFor(const QString& executableFilePath)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(SettingsFileNameFor(executableFilePath));
}

QString SettingsFilePath()
{
    // Qt knows this path only once the QCoreApplication object exists, so call it after that.
    return SettingsFilePathFor(QCoreApplication::applicationFilePath());
}

} // namespace chronika
