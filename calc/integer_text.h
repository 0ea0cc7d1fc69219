// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <charconv>
#include <cstdint>
#include <string_view>

namespace chronika {

// Reads an age text: leading blanks, optional sign, decimal digits or a
// hexadecimal number after "$", "x", "X", "0x" or "0X"; nothing after it.
// Throws Failure("'<text>' is not a valid integer value") otherwise.
std::int32_t IntegerFromText(std::string_view text);

// Writes what std::to_chars writes for value at out, which has room for 10
// characters, and returns the end. Below 100, the parts of nearly every
// age, it spares to_chars' general loop.
inline char* PutDecimal(char* out, std::uint32_t value) noexcept
{
    if (value < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    if (value < 100) {
        out[0] = static_cast<char>('0' + value / 10);
        out[1] = static_cast<char>('0' + value % 10);
        return out + 2;
    }
    return std::to_chars(out, out + 10, value).ptr;
}

// The same for a signed value, with room for 11 characters ("-2147483648").
inline char* PutDecimal(char* out, std::int32_t value) noexcept
{
    if (value < 0) {
        *out++ = '-';
        return PutDecimal(out, 0U - static_cast<std::uint32_t>(value));
    }
    return PutDecimal(out, static_cast<std::uint32_t>(value));
}

} // namespace chronika
