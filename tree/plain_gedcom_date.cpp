// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/plain_gedcom_date.h"

#include <cstdint>

namespace chronika::tree {

namespace {

constexpr std::uint32_t Letters(const char* name) noexcept
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 16
           | static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 8
           | static_cast<unsigned char>(name[2]);
}

// 1 to 12 for JAN to DEC; 0 for anything else. The three letters as one
// number each, compared at once.
int MonthOf(const char* name) noexcept
{
    static constexpr std::uint32_t Months[] = {
        Letters("JAN"), Letters("FEB"), Letters("MAR"), Letters("APR"), Letters("MAY"), Letters("JUN"),
        Letters("JUL"), Letters("AUG"), Letters("SEP"), Letters("OCT"), Letters("NOV"), Letters("DEC")};
    const std::uint32_t letters = Letters(name);
    for (int month = 0; month < 12; ++month) {
        if (Months[month] == letters)
            return month + 1;
    }
    return 0;
}

// The digit's value; -1 for a byte that is no digit.
int DigitOf(char c) noexcept
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

} // namespace

std::optional<DaySerial> PlainGedcomDay(std::string_view text, const Changeover& calendar) noexcept
{
    //   "1 MAR 1851"   10 bytes: day 1, month from 2, year from 6
    //   "30 MAR 1851"  11 bytes: day 2, month from 3, year from 7
    const std::size_t dayDigits = text.size() - 9;
    if (text.size() < 10 || text.size() > 11 || text[dayDigits] != ' ' || text[dayDigits + 4] != ' ') {
        return std::nullopt;
    }
    int day = 0;
    for (std::size_t i = 0; i < dayDigits; ++i) {
        const int digit = DigitOf(text[i]);
        if (digit < 0)
            return std::nullopt;
        day = day * 10 + digit;
    }
    const int month = MonthOf(text.data() + dayDigits + 1);
    if (month == 0 || text[dayDigits + 5] == '0')
        return std::nullopt;
    int year = 0;
    for (std::size_t i = dayDigits + 5; i < text.size(); ++i) {
        const int digit = DigitOf(text[i]);
        if (digit < 0)
            return std::nullopt;
        year = year * 10 + digit;
    }
    // Day 0 or 32, 29 FEB of a common year, a day the changeover left out:
    // refused here, and read (and refused, with the reason) by the general reader.
    const std::optional<TDateTime> serial = DaySerialInForce(calendar, year, month, day);
    if (!serial)
        return std::nullopt;
    return static_cast<DaySerial>(*serial);
}

} // namespace chronika::tree
