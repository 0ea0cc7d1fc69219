// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Julian conversion from a serial, called out of line as the Gregorian
// one is, so that the two loops compare like with like.
#include <cstdint>

#include "calendar/day_serial.h"

namespace chronika::bench {

Ymd JulianYmdOf(std::int32_t serial) noexcept;

} // namespace chronika::bench
