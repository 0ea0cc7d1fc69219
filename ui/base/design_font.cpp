// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/base/design_font.h"

#include <QStringList>

namespace chronika {

QFont DesignFont(QFont base)
{
    base.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("DejaVu Sans")});
    base.setStyleHint(QFont::SansSerif);
    base.setPointSize(8);
    return base;
}

} // namespace chronika
