#pragma once
// Today's date as a value handed in: the program passes the system clock,
// tests pass a fixed day.
#include <functional>

#include "calendar/day_serial.h"

namespace chronika {

using TodayClock = std::function<TDateTime()>;

} // namespace chronika
