// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seam between the main window's Help menu and the program's help: the
// window says which entry was chosen; start-up plugs in what answers it.
class QWidget;

namespace chronika {

enum class HelpMenuCommand {
    ViewHelp,     // "View &Help", F1: the contents topic
    SearchHelp,   // "&Search Help": asks for a keyword first
    HelpIndex,    // "Help &Index"
    HelpContents, // "Help &Contents": contents, index and search together
    ContextHelp,  // the desktop's context-help key (Shift+F1): the window's help context, 1
};

class HelpMenuPort {
public:
    virtual ~HelpMenuPort() = default;
    // owner is the main window, which owns any help dialog or viewer window.
    virtual void RunHelpCommand(HelpMenuCommand command, QWidget* owner) = 0;
    // The main window's creation settles the help file: the one beside the
    // executable when it exists, otherwise the bare name.
    virtual void LocateHelpFile() = 0;
    // The main window is closing: the program needs no more help.
    virtual void QuitHelp() = 0;
};

} // namespace chronika
