// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/base/design_font.h"

#include <QScreen>
#include <QStringList>

namespace chronika {

// Fits a font to the design's face and gives the factor for its lengths.
QFont DesignFont(QFont base)
{
    base.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    base.setStyleHint(QFont::SansSerif);
    // Points grow with the screen's dpi, as lengths under DesignScale do.
    base.setPointSize(8);
    return base;
}

qreal DesignScale(const QScreen& screen)
{
    return screen.logicalDotsPerInch() / 96.0;
}

} // namespace chronika
