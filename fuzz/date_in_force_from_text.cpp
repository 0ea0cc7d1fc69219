// SPDX-License-Identifier: GPL-3.0-or-later
// DateInForceFromText on any text. The first byte picks the settings, the
// changeover and the current year; the rest is the text. A text that reads
// must give a whole day of the calendar range whose label is the day in the
// calendar it was read in, and that day written in the settings' order, with dual
// years and with a month name, must read back as the same day.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/date_text_in_force.h"
#include "calendar/changeover_table.h"
#include "calendar/failure.h"
#include "calendar/julian_calendar.h"
#include "fuzz/date_text_variants.h"

namespace {

using chronika::fuzz::Variant;
using chronika::fuzz::Variants;
constexpr int CurrentYear = 2025;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Variant& variant = Variants[data[0] % Variants.size()];
    const chronika::Changeover& changeover =
        chronika::ChangeoverTable[data[0] / Variants.size() % chronika::ChangeoverTable.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    chronika::DateInForce read;
    try {
        read = chronika::DateInForceFromText(text, variant.settings, CurrentYear, changeover);
    } catch (const chronika::Failure&) {
        return 0;
    }
    const chronika::TDateTime date = read.Date;
    if (!(date >= chronika::FirstDaySerial && date <= chronika::LastDaySerial) || date != std::trunc(date))
        __builtin_trap();
    // The label is the day in the calendar it was read in: the one in force,
    // or Julian for a dual year, Gregorian for ISO 8601.
    const auto serial = static_cast<std::int32_t>(date);
    const chronika::Ymd label = read.Kind == chronika::CalendarKind::Julian
                                    ? chronika::JulianYmdFromDaySerial(serial)
                                    : chronika::YmdFromDaySerial(date);
    if (label != read.Label)
        __builtin_trap();
    const chronika::CalendarOptions options{&changeover, true, false};
    for (const char* pattern : {variant.writtenForm, "d mmmm yyyy"}) {
        const std::string written = chronika::TextInForce(pattern, date, variant.settings, options);
        if (chronika::IsGregorianAlways(changeover) && pattern != variant.writtenForm)
            continue;
        if (chronika::DateInForceFromText(written, variant.settings, CurrentYear, changeover).Date != date)
            __builtin_trap();
    }
    return 0;
}
