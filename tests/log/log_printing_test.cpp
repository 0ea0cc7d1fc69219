// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the log as a user does: Ctrl+P with the focus in the log, the
// print dialog answered with a PDF file, and the PDF's pages read back; the
// preview shows the same pages.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "tests/widget_support/printed_pages.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/log/view_log_fm.h"

namespace chronika {

namespace {

constexpr int LongLog = 300;

// One calculation line each, every line different: "01/01/1900,05/03/1950,50,2,4,17".
QStringList CalculationLines()
{
    QStringList lines;
    for (int i = 1; i <= LongLog; ++i)
        lines << QStringLiteral("01/01/1900,05/03/1950,50,2,4,%1").arg(i);
    return lines;
}

void ShowWithLines(TViewLogFm& window, const QStringList& lines)
{
    for (const QString& line : lines)
        window.AppendLogLine(line);
    window.ShowLog();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class LogPrintingTest : public QObject {
    Q_OBJECT

private:
    std::optional<testing::WidgetTestFixture> fixture_;

private slots:
    void initTestCase() { fixture_.emplace(); }
    void cleanupTestCase() { fixture_.reset(); }

    // Every line of the log once, in order, over as many pages as it takes;
    // each page ends with its number.
    void ctrl_p_in_the_log_prints_every_line_over_several_pages()
    {
        TViewLogFm window;
        ShowWithLines(window, CalculationLines());
        auto* log = window.findChild<QPlainTextEdit*>(QStringLiteral("CalculationLog"));
        log->setFocus();
        QVERIFY(log->hasFocus());
        const QString before = window.LogText();
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("log.pdf"));
        QString title;
        testing::AnswerPrintDialogToPdf(window, pdf, &title);

        QTest::keyClick(log, Qt::Key_P, Qt::ControlModifier);

        QCOMPARE(title, QStringLiteral("Print Log"));
        const QStringList pages = testing::PdfPages(pdf);
        QVERIFY2(pages.size() >= 3, qPrintable(QStringLiteral("%1 pages").arg(pages.size())));
        QStringList printed;
        for (int page = 0; page < pages.size(); ++page) {
            QStringList lines = pages[page].split(u'\n', Qt::SkipEmptyParts);
            QCOMPARE(lines.takeLast(), QString::number(page + 1));
            printed += lines;
        }
        QStringList expected = before.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(expected.size(), LongLog + 1); // the heading line and the calculations
        QCOMPARE(printed, expected);
        // Printing changes nothing in the log.
        QCOMPARE(window.LogText(), before);
        QVERIFY(fixture_->Failures().isEmpty());
    }

    // File > Print Preview from the keyboard: the pages Print gives.
    void print_preview_shows_the_pages_print_gives()
    {
        TViewLogFm window;
        ShowWithLines(window, CalculationLines());
        int previewPages = 0;
        QString title;
        testing::AnswerModalDialog(window, "QPrintPreviewDialog", [&](QWidget& dialog) {
            title = dialog.windowTitle();
            previewPages = dialog.findChild<QPrintPreviewWidget*>()->pageCount();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        auto* file = window.findChild<QMenu*>(QStringLiteral("File1"));
        QVERIFY(file);
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_V);
        QTRY_COMPARE(title, QStringLiteral("Print Log Preview"));

        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("log.pdf"));
        testing::AnswerPrintDialogToPdf(window, pdf);
        // The preview's closing leaves no window active offscreen: the menu's item.
        auto* print = window.findChild<QAction*>(QStringLiteral("Print"));
        QVERIFY(print);
        print->trigger();
        const qsizetype printedPages = testing::PdfPages(pdf).size();
        QVERIFY(printedPages > 1);
        QCOMPARE(previewPages, printedPages);
        QVERIFY(fixture_->Failures().isEmpty());
    }
};

} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::LogPrintingTest)
#include "log_printing_test.moc"
