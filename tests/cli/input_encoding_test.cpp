// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/failure.h"
#include "cli/input_encoding.h"

namespace chronika {
namespace {

// text as UTF-16 code units, in the byte order asked for.
std::string Utf16(const std::u16string& text, bool littleEndian)
{
    std::string bytes;
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// Everything the converted source gives, the raw input handed over at most
// `chunk` bytes a call and taken at most `capacity` bytes a call.
std::string Converted(const std::string& input, std::size_t chunk, std::size_t capacity)
{
    const CsvReader::ByteSource source =
        Utf8Input([&input, chunk, at = std::size_t{0}](char* buffer, std::size_t room) mutable {
            const std::size_t count = std::min({chunk, room, input.size() - at});
            std::memcpy(buffer, input.data() + at, count);
            at += count;
            return count;
        });
    std::string out;
    std::vector<char> buffer(capacity);
    while (const std::size_t read = source(buffer.data(), capacity)) {
        out.append(buffer.data(), read);
    }
    return out;
}

std::string FailureOf(const std::string& input)
{
    try {
        Converted(input, input.size() + 1, 1 << 16);
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

// However the bytes are cut on either side: a character's UTF-8 bytes may
// be handed over one at a time, a surrogate pair arrive in halves.
TEST(Utf8Input, converts_utf16_with_a_mark_and_passes_the_rest_through)
{
    // "Zoë 😀,1851" in UTF-8, with U+00EB and U+1F600 (a surrogate pair).
    const std::u16string text = u"Zo\u00EB \U0001F600,1851\n";
    const std::string utf8 = "Zo\xC3\xAB \xF0\x9F\x98\x80,1851\n";
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        std::string input;
        std::string output;
    } cases[] = {
        {"utf16_le", "\xFF\xFE" + Utf16(text, true), mark + utf8},
        {"utf16_be", "\xFE\xFF" + Utf16(text, false), mark + utf8},
        {"utf8_as_it_is", utf8, utf8},
        {"utf8_with_its_mark", mark + utf8, mark + utf8},
        {"latin1_as_it_is", "Zo\xEB,1851\n", "Zo\xEB,1851\n"},
        {"mark_alone", "\xFF\xFE", mark},
        {"one_byte", "m", "m"},
        {"empty", "", ""},
        // A NUL or two in text that is no UTF-16: the cell says what it holds.
        {"a_nul_in_utf8", std::string("mode,\0b\n", 8), std::string("mode,\0b\n", 8)},
    };
    for (const auto& c : cases) {
        for (const std::size_t chunk : {c.input.size() + 1, std::size_t{1}, std::size_t{3}}) {
            for (const std::size_t capacity :
                 {std::size_t{1} << 16, std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
                EXPECT_EQ(Converted(c.input, chunk, capacity), c.output)
                    << c.name << ", chunk " << chunk << ", capacity " << capacity;
            }
        }
    }
}

TEST(Utf8Input, refuses_what_it_cannot_read_as_meant)
{
    EXPECT_EQ(FailureOf(Utf16(u"mode,birth\n", true)),
              "the input looks like UTF-16 (little-endian) without a byte-order mark; save it as UTF-8, or as"
              " UTF-16 with its byte-order mark (a spreadsheet's \"Unicode text\")");
    EXPECT_EQ(FailureOf(Utf16(u"mode,birth\n", false)),
              "the input looks like UTF-16 (big-endian) without a byte-order mark; save it as UTF-8, or as"
              " UTF-16 with its byte-order mark (a spreadsheet's \"Unicode text\")");
    EXPECT_EQ(FailureOf("\xFF\xFE" + Utf16(u"a\nb\n", true) + std::string("\x3D\xD8x\0", 4)),
              "line 3: the UTF-16 surrogate 0xD83D lacks its other half: no character");
    EXPECT_EQ(FailureOf("\xFF\xFE" + Utf16(u"a", true) + std::string("\x00\xDC", 2)),
              "line 1: the UTF-16 surrogate 0xDC00 lacks its other half: no character");
    EXPECT_EQ(FailureOf("\xFE\xFF" + Utf16(u"a\n", false) + "\xD8"),
              "line 2: the UTF-16 input ends in the middle of a character (an odd byte)");
}

} // namespace
} // namespace chronika
