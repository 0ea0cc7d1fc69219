// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one fixture of the widget tests.
//
// CHRONIKA_WIDGET_TEST_MAIN(TestClass) takes QTEST_MAIN's place. Before the
// application exists it chooses the offscreen platform unless QT_QPA_PLATFORM
// names another, and points HOME and XDG_CONFIG_HOME at a temporary folder,
// so that nothing Qt reads or caches at start-up (QSettings' folders, the
// file dialog's history) touches the user's own files. For the whole run it
// then watches for modal dialogs: one still open after ModalDialogGrace is
// one the test did not expect, so it is closed and the running test fails
// naming it, instead of the run hanging until ctest's timeout. (A test that
// opens a dialog on purpose drives and closes it well within that time.)
//
// WidgetTestFixture, held by one test (or by the setup it builds), gives that
// test a HOME and XDG_CONFIG_HOME of its own and collects the failure
// messages the reporter would show in its message box.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <functional>

namespace chronika::testing {

inline constexpr std::chrono::milliseconds ModalDialogGrace{5000};

class WidgetTestFixture {
public:
    WidgetTestFixture();
    ~WidgetTestFixture();
    WidgetTestFixture(const WidgetTestFixture&) = delete;
    WidgetTestFixture& operator=(const WidgetTestFixture&) = delete;

    // This test's HOME; XDG_CONFIG_HOME is its ".config".
    QString Home() const { return home_.path(); }
    QString ConfigHome() const;

    // The texts the failure message box would have shown, full stop added.
    const QStringList& Failures() const { return failures_; }
    void ClearFailures() { failures_.clear(); }

private:
    QTemporaryDir home_;
    QByteArray savedHome_;
    QByteArray savedConfigHome_;
    QStringList failures_;
};

// Answers the next modal dialog as the user would: once a modal widget of
// the dialog class given is active (a timer polls for it, inside the
// dialog's own event loop too), `answer` runs on it once. Set before the
// command that opens the dialog; a dialog opened after the answer, such as
// a file dialog behind a message box's Save, is answered by one set inside
// the earlier answer. The polling ends with `context` (the test's window,
// say) or after ModalDialogGrace, leaving the dialog to the watchdog.
void AnswerModalDialog(QObject& context, const char* dialogClass,
                       std::function<void(QWidget& dialog)> answer);

// The next message box: its text and informative text are added to `shown`
// (when given), `before` runs (to set the answer of a dialog the button
// will open), then the standard button is clicked.
void AnswerMessageBox(QObject& context, QMessageBox::StandardButton button, QStringList* shown = nullptr,
                      std::function<void()> before = {});

// What CHRONIKA_WIDGET_TEST_MAIN holds for the whole run.
class WidgetTestRun {
public:
    // Before the application: platform, HOME and XDG_CONFIG_HOME.
    WidgetTestRun();
    // With the application: the modal dialog watchdog, then the tests.
    int Exec(QApplication& app, QObject& test, int argc, char** argv);

private:
    QTemporaryDir home_;
};

} // namespace chronika::testing

#define CHRONIKA_WIDGET_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        chronika::testing::WidgetTestRun run;                                                                \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return run.Exec(app, test, argc, argv);                                                              \
    }
