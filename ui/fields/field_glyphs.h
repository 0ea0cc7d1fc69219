// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of the date field's buttons, drawn in code so they follow the
// screen's pixel ratio and the windows' own dpi scale (their sizes below are
// at 96 dpi): each icon carries a normal and a disabled image.
#include <QIcon>

namespace chronika {

// The drop-down button of a date field: a small calendar page with a
// downward arrow below it.
QIcon DropDownGlyph(qreal devicePixelRatio, qreal scale);

// The calendar's step buttons: one arrow for a month, two for a year.
enum class CalendarStep { PreviousYear, PreviousMonth, NextMonth, NextYear };
QIcon CalendarStepGlyph(CalendarStep step, qreal devicePixelRatio, qreal scale);

} // namespace chronika
