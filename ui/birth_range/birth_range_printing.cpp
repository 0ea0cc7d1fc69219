// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/birth_range/birth_range_printing.h"

#include <QAbstractItemModel>
#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "calendar/failure.h"
#include "ui/birth_range/birth_timeline.h"

namespace chronika {

namespace {

// Paper is white whatever the desktop's colours: dark text, grey bars, a
// pale band where the records agree.
QPalette PaperColours()
{
    QPalette colours;
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::PlaceholderText, Qt::darkGray);
    colours.setColor(QPalette::Mid, QColor(150, 150, 150));
    colours.setColor(QPalette::Highlight, QColor(40, 110, 200));
    return colours;
}

QString Escaped(const QVariant& value)
{
    return value.toString().toHtmlEscaped();
}

// Heading, records and answer as one document, so that a long list of
// records breaks between rows and repeats the table's header row.
QString TextOfPage(const BirthRangePrintout& printout)
{
    QString html =
        QStringLiteral("<h2>Birth Range: %1</h2><h3>Records</h3>").arg(printout.Person.toHtmlEscaped());
    const QAbstractItemModel& records = *printout.Records;
    if (records.rowCount() == 0) {
        html += QStringLiteral("<p>No records</p>");
    } else {
        html += QStringLiteral(
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><thead><tr>"
            "<th>#</th>");
        for (int column = 0; column < records.columnCount(); ++column) {
            html += QStringLiteral("<th align=\"left\">%1</th>")
                        .arg(Escaped(records.headerData(column, Qt::Horizontal)));
        }
        html += QStringLiteral("</tr></thead>");
        for (int row = 0; row < records.rowCount(); ++row) {
            html += QStringLiteral("<tr><td>%1</td>").arg(row + 1);
            for (int column = 0; column < records.columnCount(); ++column) {
                html += QStringLiteral("<td>%1</td>").arg(Escaped(records.data(records.index(row, column))));
            }
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    }
    html += QStringLiteral("<h3>Birth dates</h3><table cellspacing=\"0\" cellpadding=\"2\">");
    for (const auto& [caption, value] : printout.Answer) {
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(caption.toHtmlEscaped(), value.toHtmlEscaped());
    }
    html += QStringLiteral("</table>");
    if (!printout.Conflict.isEmpty()) {
        html += QStringLiteral("<p><b>%1</b></p>").arg(printout.Conflict.toHtmlEscaped());
    }
    return html;
}

} // namespace

void PrintBirthRange(const BirthRangePrintout& printout, const QFont& font, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        throw Failure("Cannot print: the printer or the file to print to could not be opened");
    }
    // Margins of 2 cm, as the log's printout has; sizes in the device's dots.
    const int margin = qRound(device.logicalDpiX() * 2 / 2.54);
    const QSizeF body(device.width() - 2 * margin, device.height() - 2 * margin);

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setPageSize(body);
    document.setHtml(TextOfPage(printout));

    // Draw the text, page by page
    const int pages = document.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            device.newPage();
        }
        painter.save();
        painter.translate(margin, margin - page * body.height());
        document.drawContents(&painter, QRectF(QPointF(0, page * body.height()), body));
        painter.restore();
    }

    // Draw the timeline under the text, or atop a new page when it has no room
    const QRectF textEnd = document.documentLayout()->blockBoundingRect(document.lastBlock());
    const QFontMetrics metrics(font, &device);
    const int line = metrics.height();
    // Many records squeeze their bars onto one page rather than run off it.
    const int timelineHeight =
        std::min(printout.Timeline->NaturalHeight(metrics), qRound(body.height()) - line * 2);
    const int height = line * 2 + timelineHeight;
    double top = textEnd.bottom() - (pages - 1) * body.height() + line;
    if (top + height > body.height()) {
        device.newPage();
        top = 0;
    }
    QFont heading = font;
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(margin, margin + top, body.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Timeline"));
    painter.setFont(font);
    printout.Timeline->Paint(
        painter, QRect(margin, qRound(margin + top + line * 2), qRound(body.width()), timelineHeight),
        PaperColours());
}

} // namespace chronika
