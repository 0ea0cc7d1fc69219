// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the main window's Tools menu reaches a tool window it does not own:
// by showing it.
namespace chronika {

class ToolWindowPort {
public:
    virtual ~ToolWindowPort() = default;
    // Shows the window, raised and active.
    virtual void ShowTool() = 0;
};

} // namespace chronika
