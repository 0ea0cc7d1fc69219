// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's lowest layers: the line splitter however the file's bytes
// arrive (a piece boundary inside a CR LF, a UTF-16 character cut between
// pieces), and the ANSEL and Windows-1252 tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/tree/gedcom_text.h"
#include "tree/ansel.h"
#include "tree/gedcom_lines.h"
#include "tree/text_decoding.h"

namespace chronika::tree {
namespace {

// Gives the bytes a few at a time: 1, 2, 3 ... `most` bytes, then again.
class TrickleSource : public ByteSource {
public:
    // most must be at least 1, as Read divides by it. The bytes are only viewed, so the caller
    // keeps them alive while the source is read.
    TrickleSource(std::string_view bytes, std::size_t most) : bytes_(bytes), most_(most) {}
    // Copies the next bytes out and returns their count; 0 means that the source is used up.
    std::size_t Read(char* into, std::size_t most) override
    {
        // Steps through 1 to most_ and starts again: with most_ 3 the sizes are 1, 2, 3, 1, 2.
        next_ = next_ % most_ + 1;
        // The smallest of the room the caller has, this turn's size and what is left, so neither
        // buffer is overrun.
        const std::size_t count = std::min({most, next_, bytes_.size()});
        std::memcpy(into, bytes_.data(), count);
        bytes_.remove_prefix(count);
        return count;
    }

private:
    std::string_view bytes_;
    std::size_t most_;
    std::size_t next_ = 0;
};

// All that a splitter reports about a text, gathered so that two runs can be compared with one ==.
struct Split {
    std::vector<std::string> Texts;
    // Offsets in the file just after each line's break, or at the end of the file for a last line
    // without one.
    std::vector<std::uint64_t> Ends;
    LineEnding Ending = LineEnding::Lf;
    bool operator==(const Split&) const = default;
};

// Reads the source to its end, so a source serves for one call only. start is the file offset of
// the first byte the source gives and is counted into the ends.
Split SplitAll(ByteSource& source, bool utf16, std::uint64_t start)
{
    LineSplitter lines(source, start, utf16, 0);
    Split split;
    RawLine line;
    while (lines.Next(line)) {
        split.Texts.emplace_back(line.Text);
        split.Ends.push_back(line.End);
    }
    // Asked after the loop, when the breaks have been seen.
    split.Ending = lines.Ending();
    return split;
}

TEST(LineSplitter, gives_the_same_lines_and_ends_however_the_bytes_arrive)
{
    for (const std::string_view ending : {"\n", "\r\n", "\r"}) {
        // The x after the last break makes a final line that has none; its end must be the size of
        // the text.
        const std::string bytes =
            testing::Gedcom({"0 HEAD", "", "1 NAME A", "  2 CONC b", "0 TRLR"}, ending) + "x";
        BytesSource whole(bytes);
        const Split expected = SplitAll(whole, false, 0);
        // The undivided read is checked against written-out lines first, so that it can serve as
        // the measure for the divided ones.
        ASSERT_EQ(expected.Texts,
                  (std::vector<std::string>{"0 HEAD", "", "1 NAME A", "  2 CONC b", "0 TRLR", "x"}));
        EXPECT_EQ(expected.Ends.back(), bytes.size());
        // With most 1 the CR and the LF always come in separate reads, and the pair must still
        // count as one break.
        for (std::size_t most = 1; most <= 5; ++most) {
            TrickleSource trickle(bytes, most);
            EXPECT_EQ(SplitAll(trickle, false, 0), expected) << most;
        }
    }
}

TEST(LineSplitter, counts_a_utf16_files_ends_in_its_own_bytes_however_its_characters_are_cut)
{
    const std::string text = "0 HEAD\r\n1 NAME \xC3\xA9\xF0\x9D\x94\x84\r\n0 TRLR\r\n";
    const std::string utf16 = testing::Utf16(text, true);
    for (std::size_t most = 1; most <= 5; ++most) {
        TrickleSource trickle(utf16, most);
        // The bytes go from the trickle through the decoder to the splitter. The flag for
        // big-endian must match the one given to Utf16 above.
        Utf16Source decoded(trickle, true);
        // Starts at 2 for a byte-order mark that is not in the bytes. The second line takes 24
        // bytes in the file but 15 as UTF-8, so counting decoded bytes would give wrong ends.
        const Split split = SplitAll(decoded, true, 2);
        EXPECT_EQ(split.Texts,
                  (std::vector<std::string>{"0 HEAD", "1 NAME \xC3\xA9\xF0\x9D\x94\x84", "0 TRLR"}));
        // After the mark: 8 units, then 7 + 1 + 2 (a surrogate pair) + 2.
        EXPECT_EQ(split.Ends, (std::vector<std::uint64_t>{2 + 16, 2 + 16 + 24, 2 + 16 + 24 + 16}));
        EXPECT_EQ(split.Ending, LineEnding::CrLf);
    }
}

TEST(Utf16Decoder, makes_a_lone_surrogate_and_an_odd_last_byte_replacement_characters)
{
    Utf16Decoder decoder(false);
    std::string out;
    // The length is given because the text holds NUL bytes. The high half is followed by B, not by
    // a low half, so it alone is replaced and B is kept.
    decoder.Append(out, std::string("A\0\x00\xD8"
                                    "B\0\x00\xDC",
                                    8)); // A, a high half, B, a low half
    decoder.Append(out, std::string("C", 1));
    // C is half a unit and waits for a second byte; only Finish can tell that none will come and
    // put out the last replacement.
    decoder.Finish(out);
    EXPECT_EQ(out, "A\xEF\xBF\xBD"
                   "B\xEF\xBF\xBD\xEF\xBF\xBD");
}

struct AnselCase {
    const char* Name;
    std::string_view Ansel;
    std::string_view Utf8;
    // The expected return value: false if a byte has no character in the table, though the text is
    // decoded all the same.
    bool Defined;
};

class AnselTable : public ::testing::TestWithParam<AnselCase> {};

TEST_P(AnselTable, decodes_to_utf8_with_each_mark_after_its_letter)
{
    // Text already in the string must stay in front, which shows that the decoder appends.
    std::string out = "<";
    EXPECT_EQ(AppendUtf8FromAnsel(out, GetParam().Ansel), GetParam().Defined);
    EXPECT_EQ(out, "<" + std::string(GetParam().Utf8));
}

// A mark comes before its letter in ANSEL and after it in UTF-8, so F2 E5 a gives a, CC A3, CC 84.
// A mark at the end of the text has no letter to wait for and is put out as it is. An undefined
// byte becomes U+FFFD, one for each.
INSTANTIATE_TEST_SUITE_P(
    Bytes, AnselTable,
    ::testing::Values(
        AnselCase{"ascii", "Smith, John", "Smith, John", true},
        AnselCase{"spacing_letters", "\xA1\xA2\xA3\xA4\xA5\xA6\xB1\xB2\xB3\xB4\xB5\xB6\xB8\xBA\xC7",
                  "ŁØĐÞÆŒłøđþæœıðß", true},
        AnselCase{"signs", "\xA9\xAA\xAB\xB9\xC0\xC3\xC5\xC6\xC8", "♭®±£°©¿¡€", true},
        AnselCase{"acute_e",
                  "\xE2"
                  "e",
                  "e\xCC\x81", true},
        AnselCase{"grave_circumflex_tilde_umlaut",
                  "\xE1"
                  "a\xE3"
                  "o\xE4"
                  "n\xE8"
                  "u",
                  "a\xCC\x80o\xCC\x82n\xCC\x83u\xCC\x88", true},
        AnselCase{"caron_ring_cedilla_ogonek_dot_below",
                  "\xE9"
                  "c\xEA"
                  "a\xF0"
                  "c\xF1"
                  "e\xF2"
                  "s",
                  "c\xCC\x8C"
                  "a\xCC\x8A"
                  "c\xCC\xA7"
                  "e\xCC\xA8"
                  "s\xCC\xA3",
                  true},
        AnselCase{"two_marks_in_order",
                  "\xF2\xE5"
                  "a",
                  "a\xCC\xA3\xCC\x84", true},
        AnselCase{"mark_on_a_spacing_letter", "\xE2\xA2", "Ø\xCC\x81", true},
        AnselCase{"mark_with_no_letter_after_it", "a\xE8", "a\xCC\x88", true},
        AnselCase{"non_sort_marks_dropped",
                  "\x88The \x89"
                  "Book",
                  "The Book", true},
        AnselCase{"undefined_bytes", "a\xAF\xBB\xFF", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Windows1252, reads_its_letters_in_0x80_to_0x9f_and_latin1_above)
{
    std::string out;
    // 81 has no letter in Windows-1252 and passes through as the control character C2 81, not as a
    // replacement.
    AppendUtf8FromWindows1252(out, "\x80\x8A\x8C\x93\x94\x96\x9F \x81 \xA0\xC5\xE9\xFF");
    EXPECT_EQ(out, "€ŠŒ\u201C\u201D\u2013Ÿ \xC2\x81 \xC2\xA0Åéÿ");
}

TEST(CheckedUtf8, keeps_characters_and_replaces_each_stray_byte)
{
    std::string out;
    EXPECT_TRUE(AppendCheckedUtf8(out, "Zoë \xF0\x9D\x94\x84"));
    EXPECT_EQ(out, "Zoë \xF0\x9D\x94\x84");
    // The function appends, so the first result has to go before the next check.
    out.clear();
    // 80 has no lead byte, C3 is followed by b instead of a continuation, and E2 82 lacks its
    // third byte. Each of these four bytes gives its own U+FFFD, and the b is kept.
    EXPECT_FALSE(AppendCheckedUtf8(out, "a\x80\xC3"
                                        "b\xE2\x82"));
    EXPECT_EQ(out, "a\xEF\xBF\xBD\xEF\xBF\xBD"
                   "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
} // namespace chronika::tree
