// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/failure.h"
#include "cli/csv_reader.h"

namespace chronika {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Feeds text to a reader at most `chunk` bytes a call, as a pipe may.
CsvReader::ByteSource Source(const std::string& text, std::size_t chunk)
{
    // The source keeps a reference to text, so the string must outlive the reader. Its position is
    // held in the lambda itself, which is why the lambda is mutable and each source starts at the
    // beginning.
    return [&text, chunk, at = std::size_t{0}](char* buffer, std::size_t capacity) mutable {
        // The smallest of the chunk, the room in the buffer and what is left. Seven bytes in
        // chunks of 3 arrive as 3, 3, 1 and then 0, which tells the reader that the input has
        // ended.
        const std::size_t count = std::min({chunk, capacity, text.size() - at});
        std::memcpy(buffer, text.data() + at, count);
        at += count;
        return count;
    };
}

// The two lists run in step: lines[i] is the line on which records[i] begins.
struct ReadAll {
    Records records;
    std::vector<std::uint64_t> lines;
};

// Reads the text to its end and copies the fields into strings, so the result can be compared
// after the reader is gone. A Failure from the reader passes through to the caller.
ReadAll Read(const std::string& text, std::size_t chunk, std::size_t bufferBytes = 1 << 16,
             char delimiter = ',')
{
    CsvReader reader(Source(text, chunk), bufferBytes, delimiter);
    ReadAll result;
    while (reader.ReadRecord()) {
        result.records.emplace_back(reader.Fields().begin(), reader.Fields().end());
        result.lines.push_back(reader.RecordLine());
    }
    return result;
}

// Turns the outcome into text that can be compared. Text that reads through gives "no failure", so
// a refusal that did not happen shows up as a wrong message; other exceptions are left to fail the
// test.
std::string FailureOf(const std::string& text, std::size_t chunk, std::size_t bufferBytes = 1 << 16)
{
    try {
        Read(text, chunk, bufferBytes);
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

struct ReadRow {
    const char* name;
    std::string input;
    Records records;
    std::vector<std::uint64_t> lines;
};

// GoogleTest finds this by the argument's type and prints the row's name with a failure; otherwise
// it would show the raw bytes of the struct.
void PrintTo(const ReadRow& row, std::ostream* out)
{
    *out << row.name;
}

class CsvReaderReads : public ::testing::TestWithParam<ReadRow> {};

// Whole, a byte at a time, and in threes: the records do not depend on
// where the input is cut.
TEST_P(CsvReaderReads, the_same_records_however_the_input_arrives)
{
    const ReadRow& row = GetParam();
    // One more than the size hands over the whole input in a single call, and it keeps the chunk
    // above zero for the empty input.
    for (const std::size_t chunk : {row.input.size() + 1, std::size_t{1}, std::size_t{3}}) {
        const ReadAll result = Read(row.input, chunk);
        EXPECT_EQ(result.records, row.records) << "chunk " << chunk;
        EXPECT_EQ(result.lines, row.lines) << "chunk " << chunk;
    }
}

TEST_P(CsvReaderReads, in_a_buffer_just_one_record_long)
{
    const ReadRow& row = GetParam();
    // The smallest buffer tried, for inputs whose lines are all shorter than that, the empty one
    // included.
    std::size_t longest = 4;
    for (std::size_t start = 0; start < row.input.size();) {
        const std::size_t end = row.input.find('\n', start);
        const std::size_t stop = end == std::string::npos ? row.input.size() : end + 1;
        // The line with its line break and one byte to spare: "a,b\n" takes 4 bytes and asks for
        // 5. Only line feeds divide here, so an input with lone carriage returns counts as one
        // long line.
        longest = std::max(longest, stop - start + 1);
        start = stop;
    }
    // Records with quoted line breaks span several lines; the whole input
    // bounds them.
    const bool multiLine = std::ranges::any_of(row.records, [](const auto& record) {
        return std::ranges::any_of(record, [](const std::string& field) {
            return field.find_first_of("\r\n") != std::string::npos;
        });
    });
    // Chunks of 2 make records straddle the calls, so the reader has to make room in the tight
    // buffer while a record is still incomplete.
    const ReadAll result = Read(row.input, 2, multiLine ? row.input.size() + 1 : longest);
    EXPECT_EQ(result.records, row.records);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvReaderReads,
    ::testing::Values(
        ReadRow{"lf_lines", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        ReadRow{"crlf_lines", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        ReadRow{"lone_cr_lines", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        ReadRow{"no_final_line_break", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        ReadRow{"empty_fields", ",,\n", {{"", "", ""}}, {1}},
        ReadRow{"trailing_comma_is_an_empty_field", "a,\n", {{"a", ""}}, {1}},
        ReadRow{"quoted_comma", "\"Smith, John\",x\n", {{"Smith, John", "x"}}, {1}},
        ReadRow{"doubled_quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}, {1}},
        ReadRow{"empty_quoted_field", "\"\",a\n", {{"", "a"}}, {1}},
        ReadRow{"quoted_line_breaks_kept", "\"1\n2\r\n3\",x\nnext\n", {{"1\n2\r\n3", "x"}, {"next"}}, {1, 4}},
        ReadRow{"blanks_kept", " a , b \n", {{" a ", " b "}}, {1}},
        ReadRow{"blank_lines_skipped", "\na\n\r\n\nb\n\n", {{"a"}, {"b"}}, {2, 5}},
        ReadRow{"byte_order_mark_dropped", "\xEF\xBB\xBFmode,x\n", {{"mode", "x"}}, {1}},
        ReadRow{"quote_inside_unquoted_field_kept",
                "John \"Jack\" Smith,5'3\"\n",
                {{"John \"Jack\" Smith", "5'3\""}},
                {1}},
        ReadRow{"quoted_field_at_end_of_input", "a,\"b\"", {{"a", "b"}}, {1}},
        ReadRow{"empty_input", "", {}, {}}, ReadRow{"only_blank_lines", "\n\r\n", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The buffer size is part of the row because the limit decides which message is due, and some
// messages state it.
struct SyntaxRow {
    const char* name;
    std::string input;
    std::size_t bufferBytes;
    const char* message;
};

void PrintTo(const SyntaxRow& row, std::ostream* out)
{
    *out << row.name;
}

class CsvReaderRefuses : public ::testing::TestWithParam<SyntaxRow> {};

TEST_P(CsvReaderRefuses, naming_the_line)
{
    const SyntaxRow& row = GetParam();
    // The message and its line must not depend on how the input is cut either.
    for (const std::size_t chunk : {row.input.size() + 1, std::size_t{1}}) {
        EXPECT_EQ(FailureOf(row.input, chunk, row.bufferBytes), row.message) << "chunk " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvReaderRefuses,
    ::testing::Values(
        SyntaxRow{"quote_left_open", "a,b\n1,\"2\n3\n", 1 << 16,
                  "line 2: quoted field not closed by the end of the input"},
        SyntaxRow{"quote_opened_on_a_later_line_of_the_record", "a,\"x\ny\",\"open\n", 1 << 16,
                  "line 2: quoted field not closed by the end of the input"},
        SyntaxRow{"text_after_closing_quote", "a\n\"1\"2,3\n", 1 << 16,
                  "line 2: text after the closing quote of a field"},
        SyntaxRow{"header_line_longer_than_the_buffer", "0123456789012345\na\n", 8,
                  "line 1: record longer than 8 bytes"},
        SyntaxRow{"open_quote_on_the_header_line_runs_past_the_buffer", "a,\"0123456789\n0123456789\n", 8,
                  "line 1: record longer than 8 bytes; is the quote opened on line 1 closed?"},
        SyntaxRow{
            "open_quote_runs_past_the_buffer_to_the_end", "a\n\"0123456789\n0123456789\n", 8,
            "line 2: quoted field not closed by the end of the input (the record from line 2 on is longer"
            " than 8 bytes)"},
        SyntaxRow{
            "quote_opened_late_in_an_overlong_record", "a\nb,0123456789,\"x\n\n", 8,
            "line 2: quoted field not closed by the end of the input (the record from line 2 on is longer"
            " than 8 bytes)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A record past the limit is given with no fields, marked overlong, and
// the reader goes on at the next record outside quotes, on its own line.
TEST(CsvReader, reads_past_an_overlong_record_to_the_next)
{
    struct Case {
        const char* name;
        std::string input;
        Records records; // "!" for the overlong record
        std::vector<std::uint64_t> lines;
    };
    const std::vector<Case> cases{
        {"unquoted", "h\n0123456789012345\nx,y\n", {{"h"}, {"!"}, {"x", "y"}}, {1, 2, 3}},
        {"quoted_line_breaks_and_delimiters",
         "h\n\"0123,\n4567\n89\",ab\nx\n",
         {{"h"}, {"!"}, {"x"}},
         {1, 2, 5}},
        {"doubled_quotes_inside", "h\n\"01\"\"\n\"\"2345678\"\nx\n", {{"h"}, {"!"}, {"x"}}, {1, 2, 4}},
        {"quote_inside_an_unquoted_field", "h\n01\"234567890\nx\n", {{"h"}, {"!"}, {"x"}}, {1, 2, 3}},
        {"crlf_and_lone_cr",
         "h\r\n0123456789012\r\nx\r0123456789012\ry\r",
         {{"h"}, {"!"}, {"x"}, {"!"}, {"y"}},
         {1, 2, 3, 4, 5}},
        {"text_after_a_closing_quote_past_the_buffer",
         "h\n\"0123456789\"x\nx\n",
         {{"h"}, {"!"}, {"x"}},
         {1, 2, 3}},
        {"last_without_a_line_break", "h\nx\n0123456789012345", {{"h"}, {"x"}, {"!"}}, {1, 2, 3}},
        {"two_in_a_row", "h\n0123456789012\n0123456789012\nx\n", {{"h"}, {"!"}, {"!"}, {"x"}}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        for (const std::size_t chunk : {c.input.size() + 1, std::size_t{1}, std::size_t{3}}) {
            CsvReader reader(Source(c.input, chunk), 8);
            Records records;
            std::vector<std::uint64_t> lines;
            while (reader.ReadRecord()) {
                // The mark "!" makes an overlong record visible in the comparison, where it would
                // otherwise be just an empty list.
                records.push_back(reader.RecordOverlong() ? std::vector<std::string>{"!"}
                                                          : std::vector<std::string>(reader.Fields().begin(),
                                                                                     reader.Fields().end()));
                // Having no fields and being overlong must go together. A blank line cannot blur
                // this, as it is skipped and never given as a record.
                EXPECT_EQ(reader.RecordOverlong(), reader.Fields().empty()) << c.name;
                lines.push_back(reader.RecordLine());
            }
            EXPECT_EQ(records, c.records) << c.name << ", chunk " << chunk;
            EXPECT_EQ(lines, c.lines) << c.name << ", chunk " << chunk;
        }
    }
}

TEST(CsvReader, names_its_limit_in_mebibytes_where_it_is_whole)
{
    const std::string input = "h\n";
    // 1 << 20 is 1048576 bytes, exactly one mebibyte, so both units are named; 8 bytes are given
    // as bytes alone. Nothing has been read yet, so the wording depends on the limit only.
    EXPECT_EQ(CsvReader(Source(input, 8), std::size_t{1} << 20).OverlongReason(),
              "the record is longer than 1 MiB (1048576 bytes), the limit of one record");
    EXPECT_EQ(CsvReader(Source(input, 8), 8).OverlongReason(),
              "the record is longer than 8 bytes, the limit of one record");
}

// The mark is noted, also when the source hands it over a byte at a time,
// and only at the very start: a later one is a field's text.
TEST(CsvReader, notes_a_byte_order_mark_at_the_start_alone)
{
    struct Case {
        std::string input;
        bool marked;
    };
    // The literals are split after the mark because a is a hexadecimal digit and would otherwise
    // be read as part of the \xBF escape. The last two cases set the bounds: a mark with nothing
    // after it counts, two of its three bytes do not.
    for (const Case& c : {Case{"\xEF\xBB\xBF"
                               "a,b\n",
                               true},
                          Case{"a,b\n", false},
                          Case{"\n\xEF\xBB\xBF"
                               "a,b\n",
                               false},
                          Case{"\xEF\xBB\xBF", true}, Case{"\xEF\xBB", false}}) {
        // With chunks of one byte the mark is spread over three calls, so the reader cannot judge
        // it by the first call alone.
        for (const std::size_t chunk : {std::size_t{1}, c.input.size() + 1}) {
            CsvReader reader(Source(c.input, chunk));
            // Reads to the end without looking at the records; the question about the mark is put
            // afterwards.
            while (reader.ReadRecord()) {
            }
            // Prints the input with its bytes escaped, as the mark itself would not be visible in
            // a message.
            EXPECT_EQ(reader.HadByteOrderMark(), c.marked) << ::testing::PrintToString(c.input);
        }
    }
}

TEST(CsvReader, reads_on_after_records_longer_than_half_the_buffer)
{
    std::string input;
    Records expected;
    for (int i = 0; i < 50; ++i) {
        // Fields of 7 to 11 letters, with the comma, the number and the line break, make records
        // of 10 to 15 bytes. Each fits the buffer of 16 used below, but two never fit together, so
        // the reader has to make room again and again.
        const std::string field(7 + i % 5, static_cast<char>('a' + i % 26));
        input += field + "," + std::to_string(i) + "\n";
        expected.push_back({field, std::to_string(i)});
    }
    EXPECT_EQ(Read(input, 5, 16).records, expected);
}

// Random records of long and short fields, quoted where they must be and
// with quotes kept inside unquoted ones, written out and read back: fields
// that cross the reader's sixteen-byte scan steps, and quotes and line breaks
// met at every place in a step. An unquoted record reads back as it was
// written.
TEST(CsvReader, reads_back_random_records_with_every_delimiter)
{
    // The seed is constant and the numbers are cut down with %, not with a library distribution,
    // whose results may differ between implementations. A failure therefore comes back with the
    // same records.
    std::mt19937 random(20261215);
    // Blanks and quotes stand twice to come up more often. All three delimiters are present, so
    // the two not in use turn up as ordinary text.
    constexpr std::string_view Alphabet = "abcdefghij  \"\"\n\r,;\t";
    for (const char delimiter : {',', ';', '\t'}) {
        Records written;
        std::string text;
        std::vector<std::string> plainRecords; // the text of each unquoted record, or ""
        for (int record = 0; record < 400; ++record) {
            // From 2 to 13 fields. With at least two, even a record of empty fields contains a
            // delimiter and cannot be taken for a blank line, which the reader would skip.
            std::vector<std::string> fields(2 + random() % 12);
            std::string line;
            bool quoted = false;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                std::string& field = fields[i];
                // About one field in four may be up to 39 characters long, the others at most 5,
                // so field ends fall at many different distances.
                const std::size_t length = random() % 4 == 0 ? random() % 40 : random() % 6;
                for (std::size_t k = 0; k < length; ++k) {
                    field += Alphabet[random() % Alphabet.size()];
                }
                // Only the delimiter in use, a line break or a leading quote forces quoting. A
                // quote further inside is left bare on purpose, since the reader must keep it as
                // text.
                const bool mustQuote =
                    field.find_first_of(std::string{delimiter, '\n', '\r'}) != std::string::npos
                    || field.starts_with('"');
                if (i > 0) {
                    line += delimiter;
                }
                if (mustQuote) {
                    quoted = true;
                    line += '"';
                    for (const char c : field) {
                        // Inside quotes a quote is written twice, which the reader has to turn
                        // back into one.
                        line += c == '"' ? std::string("\"\"") : std::string(1, c);
                    }
                    line += '"';
                } else {
                    line += field;
                }
            }
            // Every third record ends in CR LF, the others in a line feed, so both kinds meet in
            // one input.
            text += line + (record % 3 == 0 ? "\r\n" : "\n");
            written.push_back(fields);
            // One quoted field is enough to expect an empty RecordText for the whole record. The
            // empty string is free for this, as an unquoted line holds at least a delimiter.
            plainRecords.push_back(quoted ? "" : line);
        }
        for (const std::size_t chunk : {text.size(), std::size_t{7}}) {
            // 4096 bytes are enough for the longest record possible: 13 fields of 39 quotes,
            // doubled and enclosed, take 1040 bytes, and delimiters and line break add 14.
            CsvReader reader(Source(text, chunk), 1 << 12, delimiter);
            for (std::size_t record = 0; record < written.size(); ++record) {
                // An ASSERT, since once a record is missing each later comparison would fail as
                // well and hide the first cause.
                ASSERT_TRUE(reader.ReadRecord()) << "record " << record;
                EXPECT_EQ(std::vector<std::string>(reader.Fields().begin(), reader.Fields().end()),
                          written[record])
                    << "delimiter " << int(delimiter) << ", chunk " << chunk << ", record " << record;
                EXPECT_EQ(reader.RecordText(), plainRecords[record]) << "record " << record;
            }
            // After the last record the reader must report the end and not one more, empty record.
            EXPECT_FALSE(reader.ReadRecord());
        }
    }
}

} // namespace
} // namespace chronika
