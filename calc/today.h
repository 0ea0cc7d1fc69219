// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Today's date as a value handed in: the program passes the system clock,
// tests pass a fixed day. A whole day, so no caller truncates it.
#include <functional>

#include "calendar/day_serial.h"

namespace chronika {

using TodayClock = std::function<DaySerial()>;

} // namespace chronika
