// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seam between the program and its help viewer. The program sends the
// same five commands a Windows build would hand to its native help viewer;
// this build answers them with its own viewer window (HelpViewer).
#include <QString>
#include <QtGlobal>

class QWidget;

namespace chronika {

// Command numbers as the native viewer knows them.
enum class HelpCommand : unsigned {
    Context = 0x0001,  // data: context number (the main window's is 1)
    Quit = 0x0002,     // the program needs no more help
    Contents = 0x0003, // data 0: the contents topic
    Finder = 0x000B,   // contents, index and search together
    Tab = 0x000F,      // data -2: the index
    Key = 0x0101,      // keyword: the topic it names
};

struct HelpRequest {
    QString helpFile; // full path, or the bare name when none lies beside the executable
    HelpCommand command = HelpCommand::Contents;
    qint64 data = 0;
    QString keyword; // HelpCommand::Key only; at most 255 characters
    QWidget* owner = nullptr;
};

class HelpPort {
public:
    virtual ~HelpPort() = default;
    virtual void SendHelp(const HelpRequest& request) = 0;
};

} // namespace chronika
