// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/base/chronika_application.h"

#include "ui/base/failure_reporter.h"

namespace chronika {

// Passes events on to Qt inside a catch-all, so a handler's exception ends that one delivery.
ChronikaApplication::ChronikaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ChronikaApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportFailure(MessageOfCurrentException());
        // The failed event is returned to Qt as not handled.
        return false;
    }
}

} // namespace chronika
