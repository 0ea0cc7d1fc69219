// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log/dialog_state_scratch.h"

#include <QFileInfo>
#include <QSettings>

namespace chronika {

namespace {

// Where per-user settings of format go now; reading the name writes nothing.
QString UserFolder(QSettings::Format format)
{
    return QFileInfo(QSettings(format, QSettings::UserScope, QStringLiteral("QtProject")).fileName())
        .absolutePath();
}

} // namespace

DialogStateScratch::DialogStateScratch()
    : nativeFolder_(UserFolder(QSettings::NativeFormat)), iniFolder_(UserFolder(QSettings::IniFormat))
{
    // Without a temporary folder the dialog's state goes where Qt puts it: a
    // stray file is better than a log that cannot be saved.
    if (!folder_.isValid())
        return;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
}

DialogStateScratch::~DialogStateScratch()
{
    if (!folder_.isValid())
        return;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nativeFolder_);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, iniFolder_);
}

} // namespace chronika
