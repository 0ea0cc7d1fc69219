// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's file dialog keeps its history, sidebar and view in the user's
// QtProject.conf and writes that file whenever a dialog is destroyed; no
// option turns this off. The program keeps nothing but its own INI file: while
// one of these lives, Qt's per-user settings go to a temporary folder, which
// goes with it, and then point where they did before.
#include <QString>
#include <QTemporaryDir>

namespace chronika {

class DialogStateScratch {
public:
    DialogStateScratch();
    ~DialogStateScratch();
    DialogStateScratch(const DialogStateScratch&) = delete;
    DialogStateScratch& operator=(const DialogStateScratch&) = delete;

private:
    QTemporaryDir folder_;
    QString nativeFolder_;
    QString iniFolder_;
};

} // namespace chronika
