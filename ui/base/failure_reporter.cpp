// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/base/failure_reporter.h"

#include <QApplication>
#include <QMessageBox>
#include <new>

#include "calendar/failure.h"

namespace chronika {

namespace {
// Turns the exception being handled into text and shows it, in a message box or through a
// replacement presenter kept here for the whole run. RunCommand ties the steps together.
FailurePresenter& presenter()
{
    static FailurePresenter instance;
    return instance;
}
} // namespace

QString MessageWithFullStop(const QString& message)
{
    // Letters and digits sort after ".", so "Invalid Date" gains one; a message ending in "."
    // stays as it is. back() needs the empty check first.
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void ReportFailure(const QString& message)
{
    const QString shown = MessageWithFullStop(message);
    if (presenter()) {
        presenter()(shown);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

QString MessageOfCurrentException()
{
    try {
        // Rethrows the exception in flight, so this may be called only from within a catch block;
        // elsewhere the program would terminate.
        throw;
    } catch (const Failure& failure) {
        // The specific types come before std::exception, which would otherwise take bad_alloc too.
        return QString::fromUtf8(failure.what());
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unexpected failure");
    }
}

bool RunCommand(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (...) {
        ReportFailure(MessageOfCurrentException());
        return false;
    }
}

void SetFailurePresenterForTesting(FailurePresenter replacement)
{
    presenter() = std::move(replacement);
}

} // namespace chronika
