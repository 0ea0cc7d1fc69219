// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/menu_shortcut_filter.h"

#include <QKeyEvent>

namespace chronika {

MenuShortcutFilter::MenuShortcutFilter(QList<QKeySequence> menuShortcuts, QObject* parent)
    : QObject(parent), menuShortcuts_(std::move(menuShortcuts))
{
}

bool MenuShortcutFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A ShortcutOverride left unaccepted lets the shortcut map try the key.
        if (menuShortcuts_.contains(QKeySequence(key->keyCombination())))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace chronika
