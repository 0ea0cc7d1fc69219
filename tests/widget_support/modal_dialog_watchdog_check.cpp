// SPDX-License-Identifier: GPL-3.0-or-later
// Meant to fail: a message box nobody closes. ctest passes it when the
// watchdog closed the box and failed that test with the box's title and
// text, and the run went on to the next test instead of hanging.
#include <QMessageBox>

#include "tests/widget_support/widget_test_fixture.h"

class ModalDialogWatchdogCheck : public QObject {
    Q_OBJECT

private slots:
    void an_unexpected_message_box_fails_the_test()
    {
        QMessageBox::information(nullptr, QStringLiteral("Watchdog check"),
                                 QStringLiteral("nobody closes this"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void the_run_goes_on_after_it() { QCOMPARE(QApplication::activeModalWidget(), nullptr); }
};

CHRONIKA_WIDGET_TEST_MAIN(ModalDialogWatchdogCheck)
#include "modal_dialog_watchdog_check.moc"
