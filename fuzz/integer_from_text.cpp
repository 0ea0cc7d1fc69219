// SPDX-License-Identifier: GPL-3.0-or-later
// IntegerFromText on any text, checked against std::from_chars: a text reads
// exactly when the standard reader takes all of it as a 32-bit value (after
// the blanks, sign and hex prefix this reader allows), and to the same value.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "calc/integer_text.h"
#include "calendar/failure.h"

namespace {

std::optional<std::int32_t> Expected(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool hex = false;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        hex = true;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        hex = true;
        text.remove_prefix(2);
    }
    // from_chars takes a sign of its own; this reader allows none here.
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    const char* end = text.data() + text.size();
    if (hex) {
        std::uint32_t bits = 0;
        const auto [stop, error] = std::from_chars(text.data(), end, bits, 16);
        if (error != std::errc{} || stop != end)
            return std::nullopt;
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    std::uint64_t magnitude = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude, 10);
    if (error != std::errc{} || stop != end)
        return std::nullopt;
    if (magnitude > (negative ? 2147483648u : 2147483647u))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? 0u - static_cast<std::uint32_t>(magnitude)
                                              : static_cast<std::uint32_t>(magnitude));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::int32_t> read;
    try {
        read = chronika::IntegerFromText(text);
    } catch (const chronika::Failure&) {
    }
    if (read != Expected(text))
        __builtin_trap();
    return 0;
}
