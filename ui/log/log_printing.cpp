// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log/log_printing.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QTextDocument>
#include <QTextOption>

namespace chronika {

void PrintLogText(const QString& text, const QFont& font, QPagedPaintDevice& device)
{
    QTextDocument document;
    document.setDefaultFont(font);
    // A CSV line has no blanks to break at: anywhere, rather than off the page.
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(wrapping);
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    document.setPlainText(lines);
    // Lays the text out on the device's pages and numbers them.
    document.print(&device);
}

} // namespace chronika
