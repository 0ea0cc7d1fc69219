// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/base/print_commands.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

#include "ui/base/failure_reporter.h"

namespace chronika {

// Creates the two actions as children of the window and wires each to a handler that builds a
// printer, opens a dialog on it and hands it to the shared renderer. Each click starts with a new
// printer, so choices made in one dialog do not carry over through it.
PrintActions AddPrintActions(QWidget& window, const QString& documentName, const QString& dialogTitle,
                             PageRenderer render)
{
    PrintActions actions;
    actions.Print = new QAction(QStringLiteral("&Print..."), &window);
    actions.Print->setObjectName(QStringLiteral("Print"));
    // A window shortcut: no control of the window claims Ctrl+P for itself.
    actions.Print->setShortcut(QKeySequence::Print);
    actions.Preview = new QAction(QStringLiteral("Print Pre&view..."), &window);
    actions.Preview->setObjectName(QStringLiteral("PrintPreview"));
    window.addActions({actions.Print, actions.Preview});

    // The handlers outlive this call, so the texts and the renderer are captured by value. The
    // window is held by reference, which is sound because it is also the connection's context: the
    // connection ends with it.
    QObject::connect(actions.Print, &QAction::triggered, &window,
                     [&window, documentName, dialogTitle, render] {
                         RunCommand([&] {
                             // High resolution: the printer's own dots, not the screen's.
                             QPrinter printer(QPrinter::HighResolution);
                             printer.setDocName(documentName);
                             QPrintDialog dialog(&printer, &window);
                             dialog.setWindowTitle(dialogTitle);
                             // Cancelling the dialog leaves the renderer uncalled, so nothing is
                             // printed.
                             if (dialog.exec() == QDialog::Accepted)
                                 render(printer);
                         });
                     });
    QObject::connect(
        actions.Preview, &QAction::triggered, &window, [&window, documentName, dialogTitle, render] {
            RunCommand([&] {
                QPrinter printer(QPrinter::HighResolution);
                printer.setDocName(documentName);
                // The dialog keeps a pointer to the printer, so the printer is declared first and
                // destroyed last.
                QPrintPreviewDialog preview(&printer, &window);
                preview.setWindowTitle(dialogTitle + QStringLiteral(" Preview"));
                // Called from inside the preview's own code: the failure stops here.
                QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                                 [&render](QPrinter* pages) { RunCommand([&] { render(*pages); }); });
                // The pages are drawn during this call, whenever the preview asks for them, so the
                // renderer may run several times.
                preview.exec();
            });
        });
    return actions;
}

} // namespace chronika
