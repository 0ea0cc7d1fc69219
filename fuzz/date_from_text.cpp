// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "fuzz/date_text_variants.h"

namespace {

using chronika::fuzz::Variant;
using chronika::fuzz::Variants;
constexpr std::array<int, 4> CurrentYears{2025, 1, 9999, 1950};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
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
    if (chronika::DateFromText(written, variant.settings, currentYear) != date)
        __builtin_trap();
    return 0;
}
