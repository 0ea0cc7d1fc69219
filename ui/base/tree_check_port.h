// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the main window and start-up reach the family-tree check window they
// do not own: Tools > Check Family Tree…, a .ged file dropped on the main
// window, a .ged file named on the command line.
#include <QString>

namespace chronika {

class TreeCheckPort {
public:
    virtual ~TreeCheckPort() = default;
    // Shows the window, raised and active, and asks which tree to check.
    virtual void ChooseTree() = 0;
    // Shows the window, raised and active, and checks that file.
    virtual void CheckTreeFile(const QString& file) = 0;
};

} // namespace chronika
