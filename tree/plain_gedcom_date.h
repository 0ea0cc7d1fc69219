// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The form nearly every DATE of a family tree takes, "30 MAR 1851", read
// without calc's general reader: a million people have four million of
// them. Any other text (ABT, a range, a month alone, a dual year, lower
// case, a day the calendar refuses) is left to ReadDateText, which reads
// this form to the same day (their test walks every day of every calendar).
#include <optional>
#include <string_view>

#include "calendar/changeover.h"
#include "calendar/day_serial.h"

namespace chronika::tree {

// The day of "D MON YYYY" or "DD MON YYYY" (GEDCOM's upper-case English
// month, a year of four digits not beginning with 0) in the calendar in
// force; nothing for any other text, or a day that calendar does not have.
std::optional<DaySerial> PlainGedcomDay(std::string_view text, const Changeover& calendar) noexcept;

} // namespace chronika::tree
