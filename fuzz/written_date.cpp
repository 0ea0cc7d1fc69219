// SPDX-License-Identifier: GPL-3.0-or-later
// GEDCOM date values and written dates from any text. The first byte picks
// the regional settings (English, or German names with their own full
// stops); the rest is the text. A value that reads must be an interval of
// valid days, first not after last, that written as GEDCOM reads back as the
// same days (from the year 100 on); a written date must be a valid day that
// reads back from GEDCOM.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/gedcom_date.h"
#include "calc/written_date.h"

namespace {

using namespace chronika;

RegionalSettings German()
{
    RegionalSettings settings;
    settings.ShortDateFormat = "dd.MM.yyyy";
    settings.DateSeparator = ".";
    settings.LongMonthNames = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                               "August", "September", "Oktober", "November", "Dezember"};
    settings.ShortMonthNames = {"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni", "Juli", "Aug.",
                                "Sep.", "Okt.", "Nov.", "Dez."};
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
    if (size == 0) return 0;
    static const RegionalSettings english;
    static const RegionalSettings german = German();
    const RegionalSettings& settings = data[0] % 2 == 0 ? english : german;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    if (const std::optional<DateInterval> interval = GedcomDateFromText(text, settings)) {
        Check(Valid(interval->First) && Valid(interval->Last) && !(interval->Last < interval->First));
        // Ranges are written as the birth-range phrases are, with years as
        // they are, which the reader takes from 100 on only.
        if (interval->First.Year >= 100) {
            const std::string written = GedcomFromInterval(*interval);
            const std::optional<DateInterval> again = GedcomDateFromText(written, english);
            Check(again && again->First == interval->First && again->Last == interval->Last);
        }
    }
    if (const std::optional<Ymd> day = WrittenDateFromText(text, settings)) {
        Check(Valid(*day));
        const std::optional<DateInterval> again = GedcomDateFromText(GedcomFromDate(*day), english);
        Check(again && again->First == *day && again->Last == *day);
    }
    return 0;
}
