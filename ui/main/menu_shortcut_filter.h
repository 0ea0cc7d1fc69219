// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the window's menu shortcuts working while a text field has the
// focus. A QLineEdit claims some keys before the shortcut map sees them
// (Ctrl+A as Select All, among others); this filter refuses that claim for
// the listed key sequences only, so the fields keep their other keys
// (Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z and the rest).
#include <QKeySequence>
#include <QList>
#include <QObject>

namespace chronika {

class MenuShortcutFilter : public QObject {
public:
    MenuShortcutFilter(QList<QKeySequence> menuShortcuts, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QKeySequence> menuShortcuts_;
};

} // namespace chronika
