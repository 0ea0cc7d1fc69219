// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-16, the encoding of a spreadsheet's "Unicode text" and of some
// family-tree files: how two bytes make a code unit and two surrogates a
// character. Readers of such input (the batch's CSV, the GEDCOM reader)
// convert to the UTF-8 every text is held in (utf8.h) with these.
namespace chronika {

// The code unit of two bytes in the file's order.
constexpr char16_t Utf16Unit(unsigned char first, unsigned char second, bool bigEndian) noexcept
{
    return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
}

constexpr bool IsHighSurrogate(char16_t unit) noexcept
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char16_t unit) noexcept
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The character past U+FFFF a high and a low surrogate make.
constexpr char32_t CharacterOfSurrogates(char16_t high, char16_t low) noexcept
{
    return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
}

static_assert(Utf16Unit(0x3D, 0xD8, false) == 0xD83D && Utf16Unit(0xD8, 0x3D, true) == 0xD83D);
static_assert(CharacterOfSurrogates(0xD83D, 0xDE00) == 0x1F600); // an emoji: the first past the BMP's planes
static_assert(CharacterOfSurrogates(0xD800, 0xDC00) == 0x10000
              && CharacterOfSurrogates(0xDBFF, 0xDFFF) == 0x10FFFF);

} // namespace chronika
