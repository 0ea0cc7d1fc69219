// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/ansel.h"

#include <array>
#include <cstdint>

#include "calc/utf8.h"

namespace chronika::tree {

namespace {

constexpr char16_t Dropped = 0xFFFF;

// The upper half of ANSEL, 0x80 to 0xFF; 0 where the table defines nothing.
// Sources: ANSI/NISO Z39.47-1993 and the Library of Congress's MARC-8
// "Extended Latin (ANSEL)" code table, which adds 0xC7 ß and 0xC8 €.
constexpr std::array<char16_t, 128> UpperHalf = [] {
    std::array<char16_t, 128> t{};
    const auto set = [&t](unsigned byte, char16_t c) { t[byte - 0x80] = c; };
    set(0x88, Dropped); // non-sort begin and end: marks for a catalogue's sorting, not text
    set(0x89, Dropped);
    set(0x8D, 0x200D); // joiner
    set(0x8E, 0x200C); // non-joiner
    // Spacing letters and signs.
    set(0xA1, 0x0141);
    set(0xA2, 0x00D8);
    set(0xA3, 0x0110);
    set(0xA4, 0x00DE); // Ł Ø Đ Þ
    set(0xA5, 0x00C6);
    set(0xA6, 0x0152);
    set(0xA7, 0x02B9);
    set(0xA8, 0x00B7); // Æ Œ ʹ ·
    set(0xA9, 0x266D);
    set(0xAA, 0x00AE);
    set(0xAB, 0x00B1);
    set(0xAC, 0x01A0); // ♭ ® ± Ơ
    set(0xAD, 0x01AF);
    set(0xAE, 0x02BC); // Ư ʼ
    set(0xB0, 0x02BB);
    set(0xB1, 0x0142);
    set(0xB2, 0x00F8);
    set(0xB3, 0x0111); // ʻ ł ø đ
    set(0xB4, 0x00FE);
    set(0xB5, 0x00E6);
    set(0xB6, 0x0153);
    set(0xB7, 0x02BA); // þ æ œ ʺ
    set(0xB8, 0x0131);
    set(0xB9, 0x00A3);
    set(0xBA, 0x00F0);
    set(0xBC, 0x01A1); // ı £ ð ơ
    set(0xBD, 0x01B0); // ư
    set(0xC0, 0x00B0);
    set(0xC1, 0x2113);
    set(0xC2, 0x2117);
    set(0xC3, 0x00A9); // ° ℓ ℗ ©
    set(0xC4, 0x266F);
    set(0xC5, 0x00BF);
    set(0xC6, 0x00A1);
    set(0xC7, 0x00DF); // ♯ ¿ ¡ ß
    set(0xC8, 0x20AC); // €
    // Combining marks, written before their letter.
    set(0xE0, 0x0309);
    set(0xE1, 0x0300);
    set(0xE2, 0x0301);
    set(0xE3, 0x0302); // hook, grave, acute, circumflex
    set(0xE4, 0x0303);
    set(0xE5, 0x0304);
    set(0xE6, 0x0306);
    set(0xE7, 0x0307); // tilde, macron, breve, dot above
    set(0xE8, 0x0308);
    set(0xE9, 0x030C);
    set(0xEA, 0x030A);
    set(0xEB, 0xFE20); // umlaut, caron, ring, ligature left
    set(0xEC, 0xFE21);
    set(0xED, 0x0315);
    set(0xEE, 0x030B);
    set(0xEF, 0x0310); // ligature right, comma above right, double acute, candrabindu
    set(0xF0, 0x0327);
    set(0xF1, 0x0328);
    set(0xF2, 0x0323);
    set(0xF3, 0x0324); // cedilla, ogonek, dot below, double dot below
    set(0xF4, 0x0325);
    set(0xF5, 0x0333);
    set(0xF6, 0x0332);
    set(0xF7, 0x0326); // ring below, double underscore, underscore, comma below
    set(0xF8, 0x031C);
    set(0xF9, 0x032E);
    set(0xFA, 0xFE22);
    set(0xFB, 0xFE23); // right cedilla, breve below, double tilde halves
    set(0xFE, 0x0313); // comma above
    return t;
}();

constexpr bool IsCombining(unsigned char byte) noexcept
{
    return byte >= 0xE0 && byte != 0xFC && byte != 0xFD && byte != 0xFF;
}

} // namespace

bool AppendUtf8FromAnsel(std::string& out, std::string_view ansel)
{
    bool defined = true;
    std::u32string text;
    std::u32string marks; // waiting for their letter
    text.reserve(ansel.size());
    for (const char c : ansel) {
        const auto byte = static_cast<unsigned char>(c);
        char32_t character = byte;
        if (byte >= 0x80) {
            character = UpperHalf[byte - 0x80];
            if (character == Dropped) {
                continue;
            }
            if (character == 0) {
                character = U'\uFFFD';
                defined = false;
            } else if (IsCombining(byte)) {
                marks.push_back(character);
                continue;
            }
        }
        text.push_back(character);
        text += marks;
        marks.clear();
    }
    text += marks;
    out += Utf8FromUtf32(text);
    return defined;
}

} // namespace chronika::tree
