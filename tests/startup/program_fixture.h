// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's three windows as start-up wires them, with fixed regional
// settings and today, help commands recorded instead of shown, failures
// collected instead of boxed, and the settings file in a temporary folder.
#include <QAction>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/support/fixed_settings.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/help/help_port.h"
#include "ui/log/view_log_fm.h"
#include "ui/main/chronika_fm.h"
#include "ui/startup/program.h"

namespace chronika::testing {

struct RecordingHelpPort : HelpPort {
    QList<HelpRequest> requests;
    void SendHelp(const HelpRequest& request) override { requests.append(request); }
};

// One run of the program against a settings file that outlives it.
struct ProgramRun {
    explicit ProgramRun(const QString& settingsFile, const QString& executableDir = QString())
        : program(std::make_unique<Program>(
            ProgramSetup{DayFirstEnglish(), &FixedToday, executableDir, settingsFile, &help}))
    {
    }
    TChronikaFm& Main() { return program->MainWindow(); }
    TViewLogFm& Log() { return program->LogWindow(); }
    void Start()
    {
        program->Start();
        QVERIFY(QTest::qWaitForWindowExposed(&Main()));
    }
    // Exit: the main window closes (its section is written), then the
    // windows are destroyed, the log window first. A log holding lines not
    // saved is discarded when Exit asks.
    void Exit()
    {
        if (Log().HasUnsavedWork())
            AnswerMessageBox(Main(), QMessageBox::Discard);
        Main().close();
        program.reset();
    }

    RecordingHelpPort help;
    std::unique_ptr<Program> program;
};

inline QString ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The lines of one section, without the section line.
inline QStringList SectionLines(const QString& text, const QString& section)
{
    QStringList lines;
    bool inside = false;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('[')))
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
        else if (inside)
            lines << line;
    }
    return lines;
}

inline QStringList KeysOf(const QStringList& lines)
{
    QStringList keys;
    for (const QString& line : lines)
        keys << line.section(QLatin1Char('='), 0, 0);
    return keys;
}

inline QString ValueOf(const QStringList& lines, const QString& key)
{
    for (const QString& line : lines) {
        if (line.section(QLatin1Char('='), 0, 0) == key)
            return line.section(QLatin1Char('='), 1);
    }
    return QStringLiteral("<missing>");
}

} // namespace chronika::testing
