// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8, the encoding of every text the program holds (regional settings,
// date and field texts, command-line arguments): the one place that knows
// how its bytes make characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace chronika {

// A byte that continues a character (10xxxxxx); every other byte starts one.
constexpr bool IsUtf8ContinuationByte(char byte) noexcept
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Length in bytes of the UTF-8 character text starts with: 1 to 4; 0 when
// the bytes there are not one (empty text, a continuation byte, a lead byte
// from 0xF8 up, a character cut off or missing a continuation byte).
std::size_t Utf8CharLength(std::string_view text) noexcept;

// UTF-8 -> UTF-32; each byte that starts no character becomes U+FFFD.
std::u32string Utf32FromUtf8(std::string_view text);
// UTF-32 -> UTF-8.
std::string Utf8FromUtf32(std::u32string_view text);
// One character's UTF-8 bytes (1 to 4) at out; returns their end.
char* PutUtf8(char32_t c, char* out) noexcept;

} // namespace chronika
