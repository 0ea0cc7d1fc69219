// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/calendar/neri_schneider.h"

namespace chronika::bench {

namespace {

// The computational calendar starts its years on 1 March; its day 0 is
// 1 Mar of year 0, which is this many days before day serial 0.
constexpr std::uint32_t DaysToSerialZero = 693899;

} // namespace

std::int32_t NeriSchneiderSerialFromYmd(int year, int month, int day) noexcept
{
    const std::uint32_t janOrFeb = month <= 2;
    const std::uint32_t y = static_cast<std::uint32_t>(year) - janOrFeb;
    // Months 3..14: January and February close the computational year.
    const std::uint32_t m = static_cast<std::uint32_t>(month) + (janOrFeb ? 12 : 0);
    const std::uint32_t c = y / 100;
    const std::uint32_t yearDays = 1461 * y / 4 - c + c / 4;
    const std::uint32_t monthDays = (979 * m - 2919) / 32;
    const std::uint32_t n = yearDays + monthDays + static_cast<std::uint32_t>(day) - 1;
    return static_cast<std::int32_t>(n - DaysToSerialZero);
}

Ymd NeriSchneiderYmdFromSerial(std::int32_t serial) noexcept
{
    const std::uint32_t n = static_cast<std::uint32_t>(serial) + DaysToSerialZero;
    // Century, then the day of the century.
    const std::uint32_t n1 = 4 * n + 3;
    const std::uint32_t c = n1 / 146097;
    const std::uint32_t dayOfCentury = n1 % 146097 / 4;
    // Year of the century and day of the year from one 64-bit product.
    const std::uint32_t n2 = 4 * dayOfCentury + 3;
    const std::uint64_t p2 = std::uint64_t{2939745} * n2;
    const auto z = static_cast<std::uint32_t>(p2 >> 32);
    const std::uint32_t dayOfYear = static_cast<std::uint32_t>(p2) / 2939745 / 4;
    // Month (3..14) and day from one affine function of the day of the year.
    const std::uint32_t n3 = 2141 * dayOfYear + 197913;
    const std::uint32_t m = n3 >> 16;
    const std::uint32_t d = (n3 & 0xFFFF) / 2141;
    const std::uint32_t janOrFeb = dayOfYear >= 306;
    return Ymd{static_cast<int>(100 * c + z + janOrFeb), static_cast<int>(janOrFeb ? m - 12 : m),
               static_cast<int>(d + 1)};
}

} // namespace chronika::bench
