// SPDX-License-Identifier: GPL-3.0-or-later
// A family tree's AGE at an event from any text. The first four bytes pick
// the event's days (a first day from 1 Jan 0001 on, about 180 years apart
// at each step of the first two bytes, and up to 65535 days after it); the
// rest is the AGE. An age that reads gives birth days within the calendar,
// none after the event's last day, and among them the first birth day its
// first event day gives and the last its last event day gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/gedcom_age.h"

namespace {

using namespace chronika;

void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const std::int64_t start = FirstDaySerial + std::int64_t{data[0] << 8 | data[1]} * 55;
    const auto first = static_cast<DaySerial>(std::min<std::int64_t>(start, LastDaySerial));
    const auto last =
        static_cast<DaySerial>(std::min<std::int64_t>(first + (data[2] << 8 | data[3]), LastDaySerial));
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::optional<GedcomAge> age = GedcomAgeFromText(text);
    if (!age)
        return 0;
    Check(age->Age.Years >= 0 && age->Age.Months >= 0 && age->Age.Days >= 0);

    const BirthSet births = BirthDaysOfAge(*age, first, last);
    const BirthSet atFirst = BirthDaysOfAge(*age, first, first);
    const BirthSet atLast = BirthDaysOfAge(*age, last, last);
    if (births.IsEmpty()) {
        Check(atFirst.IsEmpty() && atLast.IsEmpty());
        return 0;
    }
    Check(births.First() >= FirstDaySerial && births.Last() <= last);
    if (!atFirst.IsEmpty())
        Check(births.First() == atFirst.First());
    if (!atLast.IsEmpty())
        Check(births.Last() == atLast.Last());
    return 0;
}
