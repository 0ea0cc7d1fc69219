// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing as a user does it, and what came out on paper: the print dialog
// answered with "Print to File (PDF)", and the PDF read back page by page
// with poppler's pdftotext and pdfimages (poppler-utils).
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include "tests/widget_support/widget_test_fixture.h"

namespace chronika::testing {

// Answers the next print dialog as a user printing to a file: "Print to
// File (PDF)" chosen, path typed over the proposed file name, Print
// clicked. The dialog's caption goes to *title when given.
inline void AnswerPrintDialogToPdf(QObject& context, const QString& path, QString* title = nullptr)
{
    AnswerModalDialog(context, "QPrintDialog", [path, title](QWidget& dialog) {
        if (title)
            *title = dialog.windowTitle();
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (!printers || !fileName || !buttons)
            return; // left to the watchdog, which fails the test naming the dialog
        printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
        fileName->selectAll();
        QTest::keyClicks(fileName, path);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
}

// Runs a poppler tool on the file; its output, or a failure naming it.
inline QString PopplerOutput(const QString& tool, QStringList arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        QTest::qFail(qPrintable(tool + QStringLiteral(" not found: install poppler-utils")), __FILE__,
                     __LINE__);
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished() || process.exitCode() != 0) {
        QTest::qFail(qPrintable(tool + QStringLiteral(" failed: ")
                                + QString::fromLocal8Bit(process.readAllStandardError())),
                     __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page, in reading order; no pages when the file is no PDF.
inline QStringList PdfPages(const QString& path)
{
    const QString text = PopplerOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // A form feed ends every page.
    QStringList pages = text.split(u'\f');
    pages.removeLast();
    return pages;
}

// How many raster pictures the PDF holds: a screen grab would be one.
inline int PdfImageCount(const QString& path)
{
    // Two heading lines, then one line per picture.
    const QString list = PopplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    return static_cast<int>(list.split(u'\n', Qt::SkipEmptyParts).size()) - 2;
}

} // namespace chronika::testing
