// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where a failure reaches the user: a message box captioned
// with the application title ("Orvik Chronika", the application name set at
// start-up; not the display name, which the X11 platform would append to
// every window caption), an error icon and one OK
// button. Every user command runs through RunCommand, so no C++ exception
// crosses Qt's event-loop frames.
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace chronika {

// "Invalid Date" -> "Invalid Date.": a full stop is added when the message's
// last character sorts after ".".
QString MessageWithFullStop(const QString& message);

// Shows the failure message box (modal) and returns when the user closes it.
void ReportFailure(const QString& message);

// The text to report for any exception: the message of a Failure, or of
// another std::exception; a generic text for anything else.
QString MessageOfCurrentException();

// Runs one user command; a failure inside it is reported and the command
// ends there. Returns false when it failed.
bool RunCommand(const std::function<void()>& command);

// Tests replace the message box: the presenter gets the text as the box
// would show it (full stop added). Pass an empty function to restore it.
using FailurePresenter = std::function<void(const QString& shownText)>;
void SetFailurePresenterForTesting(FailurePresenter presenter);

} // namespace chronika
