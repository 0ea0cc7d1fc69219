#include "calendar/day_serial.h"

#include <cstdint>

#include "calendar/failure.h"

namespace chronika {

namespace {

// The year is counted from 1 March, so that February, whose length varies,
// closes it; every quantity is then non-negative from 1 Mar of year 0 on.
// 146097 days make 400 years, 1461 make 4 years with one leap day.
constexpr std::int32_t MarchYearOffset = 693900; // shifted value of serial 0

// IsLeapYear for a year from 1 to 9999: a multiple of 100 is a leap year
// when it is also one of 16 (so of 400), any other year when one of 4.
constexpr bool IsLeapYearOfRange(std::uint32_t year) noexcept
{
    return (year & (year % 100 == 0 ? 15u : 3u)) == 0;
}

// Serial of a valid date, as a count from 1 Mar of year 0 plus the offset.
constexpr std::int32_t SerialOfValidYmd(int year, int month, int day) noexcept
{
    const bool janOrFeb = month < 3;
    const std::uint32_t y = static_cast<std::uint32_t>(year) - (janOrFeb ? 1u : 0u); // [0, 9999]
    const std::uint32_t m = static_cast<std::uint32_t>(janOrFeb ? month + 9 : month - 3); // [0, 11], 0 = March
    const std::uint32_t c = y / 100; // [0, 99]
    const std::uint32_t a = y % 100; // [0, 99]
    const std::uint32_t shifted = (146097 * c) / 4 + (1461 * a) / 4 + (153 * m + 2) / 5
        + static_cast<std::uint32_t>(day); // [307, 3652365]
    return static_cast<std::int32_t>(shifted) - MarchYearOffset;
}

// Inverse of SerialOfValidYmd, for shifted = serial + MarchYearOffset >= 1.
// U is 32-bit while 4 * shifted fits it, 64-bit beyond.
template <typename U>
constexpr Ymd YmdOfShiftedSerial(U shifted) noexcept
{
    const U j = 4 * shifted - 1;
    const U c = j / 146097;                  // whole centuries since 1 Mar of year 0
    U r = (j - 146097 * c) / 4;              // [0, 36524] day of the century
    const U a = (4 * r + 3) / 1461;          // [0, 99] year of the century
    r = (4 * r + 7 - 1461 * a) / 4;          // [1, 366] day of the March-based year
    const U m = (5 * r - 3) / 153;           // [0, 11], 0 = March
    const U day = (5 * r + 2 - 153 * m) / 5; // [1, 31]
    const bool janOrFeb = m >= 10;
    return Ymd{static_cast<int>(100 * c + a + (janOrFeb ? 1 : 0)),
               static_cast<int>(janOrFeb ? m - 9 : m + 3), static_cast<int>(day)};
}

// 4 * shifted - 1 fits 32 bits up to here (about year 2.9 million).
constexpr std::int32_t LatestSerialOf32Bits = (1 << 30) - MarchYearOffset;

static_assert(SerialOfValidYmd(1899, 12, 30) == 0);
static_assert(SerialOfValidYmd(1, 1, 1) == FirstDaySerial);
static_assert(SerialOfValidYmd(9999, 12, 31) == LastDaySerial);
static_assert(YmdOfShiftedSerial<std::uint32_t>(EarliestConvertibleSerial + MarchYearOffset) == Ymd{0, 3, 1});
static_assert(YmdOfShiftedSerial<std::uint32_t>(LatestSerialOf32Bits + MarchYearOffset)
              == YmdOfShiftedSerial<std::uint64_t>(LatestSerialOf32Bits + MarchYearOffset));
static_assert(YmdOfShiftedSerial<std::uint64_t>(LatestConvertibleSerial + MarchYearOffset)
              == Ymd{2147483647, 12, 31});

} // namespace

TDateTime DaySerialFromYmd(int year, int month, int day)
{
    // IsValidYmd, in unsigned arithmetic and without branches on the year.
    const auto y = static_cast<std::uint32_t>(year);
    const auto m = static_cast<std::uint32_t>(month);
    const auto d = static_cast<std::uint32_t>(day);
    if (y - 1 >= 9999 || m - 1 >= 12
        || d - 1 >= MonthLengthTable[IsLeapYearOfRange(y) ? 1 : 0][m - 1]) {
        throw Failure("Invalid Date");
    }
    return SerialOfValidYmd(year, month, day);
}

Ymd YmdFromDaySerial(TDateTime date) noexcept
{
    // The whole part is truncated toward zero: -1.5 falls on serial -1.
    if (date > EarliestConvertibleSerial - 1.0 && date < LatestSerialOf32Bits + 1.0) {
        const auto serial = static_cast<std::int32_t>(date);
        return YmdOfShiftedSerial(static_cast<std::uint32_t>(serial + MarchYearOffset));
    }
    // Far dates come from day shifts by large counts; clamp what has no date.
    std::int64_t serial = EarliestConvertibleSerial;
    if (date >= LatestConvertibleSerial + 1.0) {
        serial = LatestConvertibleSerial;
    } else if (date > EarliestConvertibleSerial - 1.0) {
        serial = static_cast<std::int64_t>(date);
    }
    return YmdOfShiftedSerial(static_cast<std::uint64_t>(serial + MarchYearOffset));
}

int DayOfWeek(TDateTime date) noexcept
{
    // 1 Jan 0001 was a Monday.
    const auto serial = static_cast<std::int32_t>(date);
    return static_cast<int>(static_cast<std::uint32_t>(serial - FirstDaySerial + 1) % 7);
}

} // namespace chronika
