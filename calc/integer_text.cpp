// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/integer_text.h"

#include <cstdint>
#include <string>

#include "calendar/failure.h"

namespace chronika {

namespace {

[[noreturn]] void FailInteger(std::string_view text)
{
    throw Failure("'" + std::string(text) + "' is not a valid integer value");
}

int HexDigitValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::int32_t IntegerFromText(std::string_view text)
{
    std::size_t pos = 0;
    const std::size_t end = text.size();
    while (pos < end && text[pos] == ' ')
        ++pos;

    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    // "0" followed by x or X is a hex prefix; a lone "0" is a decimal zero.
    bool hex = false;
    if (pos < end && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
        hex = true;
        pos += 1;
    } else if (pos + 1 < end && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }
    if (pos == end)
        FailInteger(text); // no digits at all

    if (hex) {
        // The bits of at most eight significant digits, read as a signed
        // 32-bit value ("$FFFFFFFF" is -1), which "-" then negates.
        std::uint32_t bits = 0;
        for (; pos < end; ++pos) {
            const int digit = HexDigitValue(text[pos]);
            if (digit < 0 || (bits >> 28) != 0)
                FailInteger(text);
            bits = bits << 4 | static_cast<std::uint32_t>(digit);
        }
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }

    // The magnitude may reach 2147483648 only with the sign "-".
    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    std::uint32_t magnitude = 0;
    for (; pos < end; ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            FailInteger(text);
        const auto digit = static_cast<std::uint32_t>(c - '0');
        if (magnitude > (limit - digit) / 10)
            FailInteger(text);
        magnitude = magnitude * 10 + digit;
    }
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

} // namespace chronika
