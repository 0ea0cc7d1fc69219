// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fields/field_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace chronika {

namespace {

// Draws one picture twice: in the text colour for the normal image, and in
// grey over a white offset copy (the engraved look) for the disabled one.
QIcon TwoImageIcon(QSize size, qreal ratio, qreal scale, const std::function<void(QPainter&, QColor)>& draw)
{
    // With size 12, ratio 2 and scale 1.5 the pixmap is 36 pixels wide. The device pixel ratio
    // makes that 18 units for the painter, and the painter's scale brings it back to 12, so draw
    // can use the 96 dpi coordinates at any resolution.
    auto image = [&](bool enabled) {
        QPixmap pixmap(size * (ratio * scale));
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined, so it must be cleared before the glyph is drawn.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        if (enabled) {
            draw(painter, Qt::black);
        } else {
            // The white copy goes down first, one unit right and down, so that the grey one covers
            // all but its edge. The shift comes after the scaling and so grows with the glyph.
            painter.translate(1, 1);
            draw(painter, Qt::white);
            painter.translate(-1, -1);
            draw(painter, QColor(128, 128, 128));
        }
        return pixmap;
    };
    QIcon icon;
    icon.addPixmap(image(true), QIcon::Normal);
    icon.addPixmap(image(false), QIcon::Disabled);
    return icon;
}

void DrawTriangle(QPainter& painter, QColor colour, QPointF a, QPointF b, QPointF c)
{
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    painter.fillPath(path, colour);
}

} // namespace

QIcon DropDownGlyph(qreal devicePixelRatio, qreal scale)
{
    return TwoImageIcon(QSize(12, 12), devicePixelRatio, scale, [](QPainter& painter, QColor colour) {
        // Calendar page: frame, a thick top bar and a dotted grid of days.
        painter.setPen(QPen(colour, 1));
        painter.drawRect(QRectF(1.5, 0.5, 9, 7));
        painter.fillRect(QRectF(1.5, 0.5, 9, 2), colour);
        // The dots start at x 3, 5.5 and 8 and at y 3.5 and 5.5, which keeps them below the bar
        // and inside the frame.
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                painter.fillRect(QRectF(3 + 2.5 * column, 3.5 + 2 * row, 1, 1), colour);
        DrawTriangle(painter, colour, QPointF(3, 9), QPointF(9, 9), QPointF(6, 12));
    });
}

QIcon CalendarStepGlyph(CalendarStep step, qreal devicePixelRatio, qreal scale)
{
    const bool back = step == CalendarStep::PreviousYear || step == CalendarStep::PreviousMonth;
    const bool year = step == CalendarStep::PreviousYear || step == CalendarStep::NextYear;
    return TwoImageIcon(QSize(10, 8), devicePixelRatio, scale, [=](QPainter& painter, QColor colour) {
        auto arrow = [&](qreal x) {
            if (back)
                DrawTriangle(painter, colour, QPointF(x + 4, 0), QPointF(x + 4, 8), QPointF(x, 4));
            else
                DrawTriangle(painter, colour, QPointF(x, 0), QPointF(x, 8), QPointF(x + 4, 4));
        };
        // Each arrow is 4 units wide. The pair covers 1 to 5 and 5 to 9 and the single one 3 to 7,
        // so both are centred in the width of 10.
        if (year) {
            arrow(1);
            arrow(5);
        } else {
            arrow(3);
        }
    });
}

} // namespace chronika
