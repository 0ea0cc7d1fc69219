// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/widget_support/widget_test_fixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <memory>

#include "ui/base/failure_reporter.h"

namespace chronika::testing {

namespace {

// Changes the environment of the whole process. The ".config" here must match what
// WidgetTestFixture::ConfigHome returns.
void PointHomeAt(const QString& home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
}

// A null array means the variable was unset and removes it again; an empty but non-null one is
// written back as an empty value.
void Restore(const char* variable, const QByteArray& saved)
{
    if (saved.isNull())
        qunsetenv(variable);
    else
        qputenv(variable, saved);
}

// "QMessageBox "Orvik Chronika": Invalid Date."
QString Describe(const QWidget* dialog)
{
    // The class name comes from the meta-object, so a subclass without Q_OBJECT, such as
    // FieldDialog, is named "QDialog".
    QString description = QString::fromLatin1(dialog->metaObject()->className()) + QStringLiteral(" \"")
                          + dialog->windowTitle() + QLatin1Char('"');
    // A widget without a "text" property gives an invalid QVariant, hence an empty string, and the
    // description ends after the title.
    const QString text = dialog->property("text").toString(); // a message box's
    if (!text.isEmpty())
        description += QStringLiteral(": ") + text;
    return description;
}

// Polls for the application's modal widget; one that stays open past the
// grace is closed and the running test fails. Polling, not an event filter:
// the timer also fires inside the dialog's own event loop, which is where a
// test would otherwise hang.
class ModalDialogWatchdog : public QObject {
public:
    explicit ModalDialogWatchdog(QObject* parent) : QObject(parent)
    {
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, &ModalDialogWatchdog::Check);
        timer_.start();
    }

private:
    void Check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A change of modal widget, including to none, restarts the clock, so each dialog gets the
        // full grace. With a 100 ms poll, one first seen at 40 ms is closed at the first tick from
        // 5040 ms on.
        if (modal != seen_) {
            seen_ = modal;
            openFor_.start();
            return;
        }
        if (!modal || openFor_.elapsed() < ModalDialogGrace.count())
            return;
        // Taken before closing, as the dialog may be gone afterwards.
        const QString description = Describe(modal);
        seen_ = nullptr;
        // reject() ends a dialog's exec() directly, whereas a message box with no escape button
        // ignores close().
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QTest::qFail(qPrintable(QStringLiteral("unexpected modal dialog, closed: ") + description), __FILE__,
                     __LINE__);
    }

    QTimer timer_;
    // Becomes null when the widget is destroyed, so a later dialog at the same address still
    // counts as new.
    QPointer<QWidget> seen_;
    QElapsedTimer openFor_;
};

} // namespace

WidgetTestFixture::WidgetTestFixture()
    : savedHome_(qgetenv("HOME")), savedConfigHome_(qgetenv("XDG_CONFIG_HOME"))
{
    if (!home_.isValid())
        qFatal("no temporary HOME: %s", qPrintable(home_.errorString()));
    // qgetenv gives an empty, not a null, array for a variable that is unset.
    if (!qEnvironmentVariableIsSet("HOME"))
        savedHome_ = QByteArray();
    if (!qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        savedConfigHome_ = QByteArray();
    PointHomeAt(home_.path());
    // The callback holds this, so the destructor has to replace it before failures_ goes.
    SetFailurePresenterForTesting([this](const QString& shown) { failures_ << shown; });
}

WidgetTestFixture::~WidgetTestFixture()
{
    SetFailurePresenterForTesting({});
    Restore("HOME", savedHome_);
    Restore("XDG_CONFIG_HOME", savedConfigHome_);
}

QString WidgetTestFixture::ConfigHome() const
{
    return home_.filePath(QStringLiteral(".config"));
}

// The wait counts from this call, not from the dialog's opening. Whatever `answer` points to must
// live until it has run or the polling has ended.
void AnswerModalDialog(QObject& context, const char* dialogClass, std::function<void(QWidget& dialog)> answer)
{
    auto* poll = new QTimer(&context);
    poll->setInterval(10);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, dialogClass, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool found = modal && modal->inherits(dialogClass) && modal->isVisible();
        // A match wins over the deadline: a dialog found at 5003 ms is still answered.
        if (!found && waited->elapsed() < ModalDialogGrace.count())
            return;
        // Stopped before answering, because `answer` may run an event loop in which another tick
        // would answer twice. deleteLater keeps the timer, and the lambda it owns, alive until
        // this call returns.
        poll->stop();
        poll->deleteLater();
        if (found)
            answer(*modal);
    });
    poll->start();
}

void AnswerMessageBox(QObject& context, QMessageBox::StandardButton button, QStringList* shown,
                      std::function<void()> before)
{
    AnswerModalDialog(context, "QMessageBox", [button, shown, before = std::move(before)](QWidget& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        // Adds two entries per box, the second empty when there is no informative text.
        if (shown)
            *shown << box.text() << box.informativeText();
        if (before)
            before();
        // Without that button the box stays open and the watchdog closes it.
        if (QAbstractButton* chosen = box.button(button))
            QTest::mouseClick(chosen, Qt::LeftButton);
    });
}

WidgetTestRun::WidgetTestRun()
{
    // QApplication picks its platform when constructed, so this object must exist first.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!home_.isValid())
        qFatal("no temporary HOME: %s", qPrintable(home_.errorString()));
    PointHomeAt(home_.path());
}

int WidgetTestRun::Exec(QApplication& app, QObject& test, int argc, char** argv)
{
    app.setAttribute(Qt::AA_Use96Dpi, true); // as QTEST_MAIN
    // Owned by the application; its timer runs only while events are processed.
    new ModalDialogWatchdog(&app);
    return QTest::qExec(&test, argc, argv);
}

} // namespace chronika::testing
