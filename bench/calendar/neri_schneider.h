// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Neri and Schneider's Gregorian conversions ("Euclidean affine functions and
// their application to calendar algorithms", Software: Practice and
// Experience, 2022): the yardstick for our day serial conversions. Written
// for day serials (0 = 30 Dec 1899) of dates from 1 Mar of year 0 on.
#include <cstdint>

#include "calendar/day_serial.h"

namespace chronika::bench {

std::int32_t NeriSchneiderSerialFromYmd(int year, int month, int day) noexcept;

Ymd NeriSchneiderYmdFromSerial(std::int32_t serial) noexcept;

} // namespace chronika::bench
