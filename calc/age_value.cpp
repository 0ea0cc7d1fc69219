// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/age_value.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "calc/integer_text.h"
#include "calendar/failure.h"

namespace chronika {

namespace {

// Text from an age field is read through WholeNumberOf, which turns the Failure of IntegerFromText
// into an empty result, so half-typed text does not throw. Reading and stepping then fall back to
// the range's lowest value, while leaving the field keeps such text as typed.
std::optional<std::int32_t> WholeNumberOf(std::string_view text)
{
    try {
        return IntegerFromText(text);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

} // namespace

bool IsAgeFieldCharacter(char32_t character) noexcept
{
    return (character >= U'0' && character <= U'9') || character == U'+' || character == U'-';
}

int AgeValueFromText(std::string_view text, AgeRange range)
{
    return WholeNumberOf(text).value_or(range.Min);
}

std::string SteppedAgeText(std::string_view text, int step, AgeRange range)
{
    // 64 bits: stepping past 2147483647 must not overflow before the clamp.
    const std::int64_t value = std::int64_t{AgeValueFromText(text, range)} + step;
    // The value read is not held to the range before the step: with a limit of 999, "1500" stepped
    // down is 1499 and is written as "999".
    return std::to_string(std::clamp<std::int64_t>(value, range.Min, range.Max));
}

std::string AgeTextOnLeaving(std::string_view text, AgeRange range)
{
    const auto value = WholeNumberOf(text);
    if (value && *value < range.Min)
        return std::to_string(range.Min);
    if (value && *value > range.Max)
        return std::to_string(range.Max);
    return std::string(text);
}

std::string AgeTextFromValue(double value, AgeRange range)
{
    // Must come first: clamp would pass a NaN through, and converting that to int is undefined.
    if (std::isnan(value))
        return std::to_string(range.Min);
    const double held = std::clamp(value, double(range.Min), double(range.Max));
    return std::to_string(static_cast<int>(std::nearbyint(held)));
}

} // namespace chronika
