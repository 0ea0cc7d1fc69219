// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object. Its notify() is the last-resort backstop: an
// exception that escapes an event handler is reported like any command's
// failure and the event loop carries on.
#include <QApplication>

namespace chronika {

class ChronikaApplication : public QApplication {
public:
    ChronikaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace chronika
