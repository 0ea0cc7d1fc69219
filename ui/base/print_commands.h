// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Print (Ctrl+P) and Print Preview for a window that can draw what it shows
// onto paged paper. The actions belong to the window itself, so Ctrl+P works
// wherever the focus is in it; its File menu may list them too. Print asks
// for the printer first (Qt's print dialog: a printer, or a PDF file);
// Preview shows the pages as they will print, with its own Print button.
// Both draw through the same renderer, so the preview is the printout.
#include <QString>
#include <functional>

class QAction;
class QPagedPaintDevice;
class QWidget;

namespace chronika {

// Draws the window's content onto the device's pages, starting a new page
// with newPage() as it needs. Any QPrinter, or a QPdfWriter, will do.
using PageRenderer = std::function<void(QPagedPaintDevice& device)>;

struct PrintActions {
    QAction* Print = nullptr;   // "&Print...", Ctrl+P
    QAction* Preview = nullptr; // "Print Pre&view..."
};

// Adds both actions to window; documentName names the print job (and the
// PDF file the print dialog proposes), dialogTitle captions the dialogs.
// A failure inside the renderer is reported and prints nothing more.
PrintActions AddPrintActions(QWidget& window, const QString& documentName, const QString& dialogTitle,
                             PageRenderer render);

} // namespace chronika
