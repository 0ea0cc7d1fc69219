// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the settings file lives: the executable's file name with its
// extension replaced by ".INI" ("OrvikChronika" gives "OrvikChronika.INI"), in
// the user's configuration folder (XDG_CONFIG_HOME, by default ~/.config).
// Linux has no shared Windows folder; each user keeps a file of their own.
#include <QString>

namespace chronika {

// "/usr/bin/OrvikChronika" -> "OrvikChronika.INI"; "X.exe" -> "X.INI".
QString SettingsFileNameFor(const QString& executableFilePath);

// The full path for the given executable; creates the configuration folder
// when it is missing (a folder that cannot be made shows up when writing).
QString SettingsFilePathFor(const QString& executableFilePath);

// The path for the running program.
QString SettingsFilePath();

} // namespace chronika
