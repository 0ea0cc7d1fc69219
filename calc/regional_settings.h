// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's regional settings as a value: read once from the system at
// start-up (platform/), English defaults where the system supplies none, and
// handed to everything that reads or writes a date, so tests can fix them.
#include <array>
#include <string>
#include <string_view>

namespace chronika {

// What a system that supplies no date settings gives.
inline constexpr std::string_view DefaultDateSeparator = "/";
inline constexpr std::string_view DefaultShortDateFormat = "m/d/yy";

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

struct RegionalSettings {
    // One character, UTF-8 encoded. "/" in a pattern writes it.
    std::string DateSeparator{DefaultDateSeparator};
    // Pattern of the date writer; "/" stands for the separator.
    std::string ShortDateFormat{DefaultShortDateFormat};
    std::array<std::string, 12> LongMonthNames{"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
    std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Sunday first.
    std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

    friend bool operator==(const RegionalSettings&, const RegionalSettings&) = default;
};

// The first of D, M, Y or E (either case) in the short date format decides;
// a format with none of them reads as month first.
DateOrder DateOrderOf(const RegionalSettings& settings) noexcept;

} // namespace chronika
