// SPDX-License-Identifier: GPL-3.0-or-later
// ReadDateText with every form on any text. The first byte picks the
// regional settings (English, or German names with their own full stops)
// and the calendar in force; the rest is the text. What reads must be an
// interval of valid days, first not after last, that written as GEDCOM
// reads back as the same days under Gregorian always (from the year 100 on);
// a single day's label must be that day in the calendar it was read in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/gedcom_date.h"
#include "calc/read_date_text.h"
#include "calendar/changeover_table.h"
#include "calendar/failure.h"
#include "calendar/julian_calendar.h"

namespace {

using namespace chronika;

constexpr int CurrentYear = 2025;

RegionalSettings German()
{
    RegionalSettings settings;
    settings.ShortDateFormat = "dd.MM.yyyy";
    settings.DateSeparator = ".";
    settings.LongMonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    settings.ShortMonthNames = {"Jan.", "Feb.", "März", "Apr.", "Mai",  "Juni",
                                "Juli", "Aug.", "Sep.", "Okt.", "Nov.", "Dez."};
    return settings;
}

void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

bool Valid(const Ymd& day)
{
    return IsValidYmd(day.Year, day.Month, day.Day);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const RegionalSettings english;
    static const RegionalSettings german = German();
    const RegionalSettings& settings = data[0] % 2 == 0 ? english : german;
    const Changeover& calendar = ChangeoverTable[data[0] / 2 % ChangeoverTable.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    DateRead read;
    try {
        read = ReadDateText(text, DateContext{&settings, CurrentYear, &calendar}, RegisterDateForms);
    } catch (const Failure&) {
        return 0;
    }
    const DateInterval& days = read.Days;
    Check(Valid(days.First) && Valid(days.Last) && !(days.Last < days.First));
    if (days.IsOneDay()) {
        const auto serial =
            static_cast<std::int32_t>(DaySerialOfValidYmd(days.First.Year, days.First.Month, days.First.Day));
        Check(read.Label
              == (read.Kind == CalendarKind::Julian ? JulianYmdFromDaySerial(serial) : days.First));
    }
    // Ranges are written as the birth-range phrases are, with years as they
    // are, which the reader takes from 100 on only.
    if (days.First.Year >= 100) {
        const std::string written = GedcomFromInterval(days);
        const DateRead again = ReadDateText(written, DateContext{&english, CurrentYear}, RegisterDateForms);
        Check(again.Days.First == days.First && again.Days.Last == days.Last);
    }
    return 0;
}
