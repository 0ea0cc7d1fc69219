// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' face. They were designed in "MS Sans Serif" 8 pt, which Debian
// does not have: the nearest metric-compatible faces stand in, Liberation Sans
// (fonts-liberation2) first, then Nimbus Sans and DejaVu Sans, then whatever
// sans serif face the system has.
#include <QFont>

class QScreen;

namespace chronika {

// base with the design's family list, sans serif hint and 8 points.
QFont DesignFont(QFont base);

// The windows were laid out at 96 dots per inch: a designed length times
// this is its length on the screen (1.25 at 120 dpi).
qreal DesignScale(const QScreen& screen);

} // namespace chronika
