// DateFromText on any text. The first byte picks the settings and the
// current year; the rest is the text. A text that reads must give a whole
// day of the calendar range that, written in the settings' own order, reads
// back as the same day.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/date_text.h"
#include "calendar/failure.h"

namespace {

using chronika::RegionalSettings;

RegionalSettings Settings(const char* shortDateFormat, const char* separator)
{
    RegionalSettings settings;
    settings.ShortDateFormat = shortDateFormat;
    settings.DateSeparator = separator;
    return settings;
}

struct Variant {
    RegionalSettings settings;
    const char* writtenForm; // the settings' order, four-digit year
};

const std::array<Variant, 4> Variants{{
    {Settings("dd/MM/yyyy", "/"), "dd/mm/yyyy"},
    {Settings("m/d/yy", "/"), "mm/dd/yyyy"},
    {Settings("yyyy-MM-dd", "-"), "yyyy/mm/dd"},
    {Settings("dd.MM.yyyy", "\xC2\xB7"), "dd/mm/yyyy"},
}};
constexpr std::array<int, 4> CurrentYears{2025, 1, 9999, 1950};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const Variant& variant = Variants[data[0] % Variants.size()];
    const int currentYear = CurrentYears[data[0] / Variants.size() % CurrentYears.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    chronika::TDateTime date = 0;
    try {
        date = chronika::DateFromText(text, variant.settings, currentYear);
    } catch (const chronika::Failure&) {
        return 0;
    }
    if (!(date >= chronika::FirstDaySerial && date <= chronika::LastDaySerial) || date != std::trunc(date))
        __builtin_trap();
    const std::string written = chronika::TextFromDate(variant.writtenForm, date, variant.settings);
    if (chronika::DateFromText(written, variant.settings, currentYear) != date) __builtin_trap();
    return 0;
}
