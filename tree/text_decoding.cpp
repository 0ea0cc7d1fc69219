// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/text_decoding.h"

#include <array>

#include "calc/utf16.h"
#include "calc/utf8.h"

namespace chronika::tree {

namespace {

// Turns the bytes of a file into UTF-8 appended to the caller's string, which keeps what it
// already holds. The UTF-8 and Windows-1252 readers hold no state and see a whole text at once.
// The UTF-16 decoder carries an odd byte and an unpaired high surrogate from call to call, so its
// pieces must come in file order, with Finish after the last. Malformed input becomes U+FFFD and
// decoding goes on.
constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

void AppendCodePoint(std::string& out, char32_t c)
{
    const char32_t one[] = {c};
    out += Utf8FromUtf32(std::u32string_view(one, 1));
}

// 0x80-0x9F of Windows-1252; 0 where it defines nothing (Latin-1's C1 control).
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80 € ‚ ƒ „ … † ‡
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88 ˆ ‰ Š ‹ Œ Ž
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90 ' ' " " • – —
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98 ˜ ™ š › œ ž Ÿ
};

} // namespace

bool AppendCheckedUtf8(std::string& out, std::string_view utf8)
{
    bool valid = true;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // ASCII runs, the usual case, go in one piece.
        std::size_t ascii = i;
        // The cast matters where char is signed: a byte from 0x80 up would be negative there and
        // pass for ASCII.
        while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) {
            ++ascii;
        }
        out.append(utf8.substr(i, ascii - i));
        i = ascii;
        if (i == utf8.size()) {
            break;
        }
        const std::size_t length = Utf8CharLength(utf8.substr(i));
        if (length == 0) {
            out += Replacement;
            valid = false;
            // Only one byte is skipped, so a good character right after a bad byte survives: 41 FF
            // 42 gives A, U+FFFD, B.
            ++i;
        } else {
            out.append(utf8.substr(i, length));
            i += length;
        }
    }
    return valid;
}

void AppendUtf8FromWindows1252(std::string& out, std::string_view text)
{
    for (const char c : text) {
        // Unsigned, so that the table index starts at 0: byte 0x80 takes entry 0, U+20AC, while
        // 0x81 finds a 0 there and is written as U+0081.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else if (byte < 0xA0 && Windows1252High[byte - 0x80] != 0) {
            AppendCodePoint(out, Windows1252High[byte - 0x80]);
        } else {
            AppendCodePoint(out, byte); // Latin-1: the byte is the code point
        }
    }
}

void Utf16Decoder::Append(std::string& out, std::string_view piece)
{
    std::u32string characters;
    characters.reserve(piece.size() / 2 + 1);
    std::size_t i = 0;
    const auto unitAt = [this](unsigned char first, unsigned char second) {
        return Utf16Unit(first, second, bigEndian_);
    };
    const auto take = [&](char16_t unit) {
        // The unit after a high surrogate settles it: D83D then DE00 make U+1F600. With D83D then
        // 0041 the first becomes U+FFFD, and 0041 still goes through the tests below, so the A is
        // not lost.
        if (highSurrogate_ != 0) {
            if (IsLowSurrogate(unit)) {
                characters.push_back(CharacterOfSurrogates(highSurrogate_, unit));
                highSurrogate_ = 0;
                return;
            }
            characters.push_back(U'\uFFFD');
            highSurrogate_ = 0;
        }
        if (IsHighSurrogate(unit)) {
            highSurrogate_ = unit;
        } else if (IsLowSurrogate(unit)) {
            characters.push_back(U'\uFFFD');
        } else {
            characters.push_back(unit);
        }
    };
    // The first byte here completes the unit the last piece cut, and pairing goes on from offset
    // 1. An empty piece leaves the odd byte waiting.
    if (!carry_.empty() && !piece.empty()) {
        take(unitAt(static_cast<unsigned char>(carry_[0]), static_cast<unsigned char>(piece[0])));
        carry_.clear();
        i = 1;
    }
    for (; i + 1 < piece.size(); i += 2) {
        take(unitAt(static_cast<unsigned char>(piece[i]), static_cast<unsigned char>(piece[i + 1])));
    }
    if (i < piece.size()) {
        carry_.assign(1, piece[i]);
    }
    out += Utf8FromUtf32(characters);
}

void Utf16Decoder::Finish(std::string& out)
{
    // An odd byte and a high surrogate both left over give one U+FFFD together. Clearing them lets
    // the decoder start another text in the same byte order.
    if (highSurrogate_ != 0 || !carry_.empty()) {
        out += Replacement;
    }
    highSurrogate_ = 0;
    carry_.clear();
}

} // namespace chronika::tree
