// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The galleries' pictures: window shots side by side on a grey sheet, at
// the shots' device pixel ratio.
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <algorithm>

namespace chronika::testing {

// False when the picture cannot be written.
inline bool SaveSideBySide(const QList<QPixmap>& shots, const QString& path)
{
    const int gap = 16;
    QSize sheetSize(gap, 0);
    for (const QPixmap& shot : shots) {
        const QSize size = shot.deviceIndependentSize().toSize();
        sheetSize.rwidth() += size.width() + gap;
        sheetSize.rheight() = std::max(sheetSize.height(), size.height() + 2 * gap);
    }
    const qreal ratio = shots.first().devicePixelRatio();
    QImage sheet(sheetSize * ratio, QImage::Format_RGB32);
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(Qt::darkGray);
    QPainter painter(&sheet);
    int x = gap;
    for (const QPixmap& shot : shots) {
        painter.drawPixmap(x, gap, shot);
        x += shot.deviceIndependentSize().toSize().width() + gap;
    }
    painter.end();
    return sheet.save(path);
}

} // namespace chronika::testing
