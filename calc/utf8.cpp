// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/utf8.h"

namespace chronika {

// Converts text between UTF-8 and UTF-32, one character at a time. Utf8CharLength measures the
// first character from its lead byte and continuation bytes, with 0 for one it cannot read.
// Utf32FromUtf8 steps through the text by these lengths, and Utf8FromUtf32 collects the bytes
// PutUtf8 writes.
std::size_t Utf8CharLength(std::string_view text) noexcept
{
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xF0 && lead < 0xF8 ? 4
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xC0 && lead < 0xE0 ? 2
                                                             : 0;
    // Has to come before the loop, which would otherwise read past the end: a text that is only
    // the byte 0xE2 announces 3 bytes and gives 0.
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsUtf8ContinuationByte(text[i])) {
            return 0;
        }
    }
    return length;
}

std::u32string Utf32FromUtf8(std::string_view text)
{
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharLength(text.substr(i));
        if (length == 0) {
            result.push_back(U'\uFFFD'); // a stray or cut-off byte
            // Skips a single byte, so a good character right after a bad one is still read.
            ++i;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte keeps 7, 5, 4 or 3 bits; each continuation byte 6.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            // For 0xC3 0xA9 the lead leaves 3, and 3 shifted by 6 bits joined with 0x29 gives
            // 0xE9.
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        result.push_back(c);
        i += length;
    }
    return result;
}

// The caller provides room for up to 4 bytes; the result points just past the last one written,
// and no terminating zero is added.
char* PutUtf8(char32_t c, char* out) noexcept
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string Utf8FromUtf32(std::u32string_view text)
{
    std::string result;
    for (char32_t c : text) {
        char bytes[4];
        result.append(bytes, PutUtf8(c, bytes));
    }
    return result;
}

} // namespace chronika
