// SPDX-License-Identifier: GPL-3.0-or-later
// The serial of a triple already known to be valid: the checked conversion's.
#include <gtest/gtest.h>

#include "calendar/day_serial.h"

namespace chronika {
namespace {

TEST(DaySerialOfValidYmd, gives_the_serial_of_each_known_date)
{
    EXPECT_EQ(DaySerialOfValidYmd(1899, 12, 30), 0);
    EXPECT_EQ(DaySerialOfValidYmd(1, 1, 1), FirstDaySerial);
    EXPECT_EQ(DaySerialOfValidYmd(9999, 12, 31), LastDaySerial);
    EXPECT_EQ(DaySerialOfValidYmd(2000, 2, 29), 36585);
    EXPECT_EQ(DaySerialOfValidYmd(2025, 6, 15), 45823);
}

TEST(DaySerialOfValidYmd, agrees_with_the_checked_conversion_on_every_day)
{
    for (std::int32_t serial = FirstDaySerial; serial <= LastDaySerial; ++serial) {
        const Ymd ymd = YmdFromDaySerial(serial);
        ASSERT_EQ(DaySerialOfValidYmd(ymd.Year, ymd.Month, ymd.Day), serial) << serial;
    }
}

} // namespace
} // namespace chronika
