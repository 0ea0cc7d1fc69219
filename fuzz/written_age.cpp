// SPDX-License-Identifier: GPL-3.0-or-later
// Ages as written from any text. The first two bytes pick an event day; the
// rest is the text. An age that reads must write back (as GEDCOM, as infant
// months or as an Nth year) to the same age, and the births it allows at the
// event day must begin and end on days whose counted age meets it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/range_calculation.h"
#include "calc/written_age.h"
#include "calendar/failure.h"

namespace {

using namespace chronika;

void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

std::string WrittenBack(const WrittenAge& age)
{
    switch (age.Reading) {
    case AgeReading::Below:
        return "< " + GedcomFromAge(age.Age);
    case AgeReading::Above:
        return "> " + GedcomFromAge(age.Age);
    case AgeReading::InfantMonths:
        return std::to_string(age.Age.Months) + " months";
    case AgeReading::NthYear:
        return "in the " + std::to_string(age.Age.Years) + "th year";
    case AgeReading::Exact:
        break;
    }
    return GedcomFromAge(age.Age);
}

std::int32_t SerialOf(const Ymd& day)
{
    return static_cast<std::int32_t>(DaySerialOfValidYmd(day.Year, day.Month, day.Day));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Event days from 1 Jan 1800 on, about 180 years of them.
    const std::int32_t event =
        static_cast<std::int32_t>(DaySerialOfValidYmd(1800, 1, 1)) + (data[0] << 8 | data[1]);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::optional<WrittenAge> age = WrittenAgeFromText(text);
    if (!age)
        return 0;
    Check(age->Age.Years >= 0 && age->Age.Months >= 0 && age->Age.Days >= 0);
    Check(WrittenAgeFromText(WrittenBack(*age)) == age);

    const DateInterval day{YmdFromDaySerial(event), YmdFromDaySerial(event)};
    std::optional<DateInterval> births;
    try {
        births = BirthsFor(day, *age);
    } catch (const Failure&) {
        return 0; // an exact age reaching before 1 Jan 0001
    }
    if (births && age->Reading != AgeReading::Exact) {
        const auto meets = [&](const Ymd& birth) { return BirthMeets(SerialOf(birth), event, *age); };
        Check(meets(births->First) && meets(births->Last) && !(births->Last < births->First));
    }
    return 0;
}
