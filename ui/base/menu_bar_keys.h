// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keyboard access to a window's menu bar beyond the entries' access keys:
// Alt pressed and let go alone selects the first entry; then the arrow keys
// move, Down or Enter opens a menu, Enter runs the entry, Escape leaves. F10
// opens the first menu, as on the GNOME desktop. The desktop's style may not
// offer Alt alone, so the menu bar gets a style that does, drawing everything
// else as the application's style does.
class QMainWindow;

namespace chronika {

void EnableMenuBarKeys(QMainWindow& window);

} // namespace chronika
