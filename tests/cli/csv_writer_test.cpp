// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/csv_writer.h"
#include "cli/csv_reader.h"

namespace chronika {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Gives the text a CsvWriter sends to its sink for these records. The default block of 8 bytes is
// smaller than most records in the table below, so they run over block ends and a byte lost or
// repeated there shows in the text.
std::string Write(const Records& records, std::size_t blockBytes = 8)
{
    std::string out;
    CsvWriter writer([&out](std::string_view bytes) { out += bytes; }, blockBytes);
    for (const auto& record : records) {
        for (const std::string& field : record) {
            writer.Field(field);
        }
        writer.EndRecord();
    }
    // The writer keeps a part-filled block to itself, so without this the end of the text, or all
    // of a short one, would be missing from out.
    writer.Flush();
    return out;
}

Records ReadBack(const std::string& text)
{
    // The reader pulls its input through this source. `at` lives in the closure and moves on with
    // each call; once it reaches the end the count is 0, which tells the reader that the input is
    // over. The text is held by reference and must outlive the reader.
    CsvReader reader([&text, at = std::size_t{0}](char* buffer, std::size_t capacity) mutable {
        const std::size_t count = std::min(capacity, text.size() - at);
        std::memcpy(buffer, text.data() + at, count);
        at += count;
        return count;
    });
    Records records;
    while (reader.ReadRecord()) {
        records.emplace_back(reader.Fields().begin(), reader.Fields().end());
    }
    return records;
}

struct WriteRow {
    const char* name;
    Records records;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and names a failing row by it instead of
// dumping the bytes of the struct.
void PrintTo(const WriteRow& row, std::ostream* out)
{
    *out << row.name;
}

class CsvWriterWrites : public ::testing::TestWithParam<WriteRow> {};

TEST_P(CsvWriterWrites, quoting_only_where_needed)
{
    EXPECT_EQ(Write(GetParam().records), GetParam().text);
}

// The round trip catches quoting that looks right but changes the data. A field that begins with a
// byte-order mark comes back whole only because it was quoted: the reader drops a bare mark at the
// start of the input.
TEST_P(CsvWriterWrites, what_the_reader_reads_back)
{
    EXPECT_EQ(ReadBack(Write(GetParam().records)), GetParam().records);
}

// Each row runs through both tests above. A lone empty field is quoted because a bare one would
// leave an empty line, while three empty fields are told by their commas. The field of 20 bytes is
// longer than two whole blocks of 8.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvWriterWrites,
    ::testing::Values(WriteRow{"plain_fields", {{"a", "b"}, {"1", "2"}}, "a,b\n1,2\n"},
                      WriteRow{"trailing_blank_kept_unquoted",
                               {{"4 Years 2 Months 14 Days ", ""}},
                               "4 Years 2 Months 14 Days ,\n"},
                      WriteRow{"comma_quoted", {{"Jan 1, 1901", "x"}}, "\"Jan 1, 1901\",x\n"},
                      WriteRow{"quote_doubled", {{"'x' is \"odd\""}}, "\"'x' is \"\"odd\"\"\"\n"},
                      WriteRow{"line_breaks_quoted", {{"a\nb", "c\rd"}}, "\"a\nb\",\"c\rd\"\n"},
                      WriteRow{"lone_empty_field_quoted", {{""}, {"a"}}, "\"\"\na\n"},
                      WriteRow{"empty_fields_of_a_wider_record_bare", {{"", "", ""}}, ",,\n"},
                      WriteRow{"leading_byte_order_mark_quoted", {{"\xEF\xBB\xBFx"}}, "\"\xEF\xBB\xBFx\"\n"},
                      WriteRow{
                          "longer_than_a_block", {{std::string(20, 'z'), "y"}}, "zzzzzzzzzzzzzzzzzzzz,y\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes of the dates a pattern writes (calc's NumericDatePatternBytes)
// decide whether the batch writes its date columns as plain fields.
TEST(CsvWriter, never_quotes_fields_of_digits_and_bytes_it_calls_plain)
{
    // The bytes are those of a pattern with the separator as the last one, so "dd/MM/yyyy," is a
    // day-first pattern with a comma as its separator. One byte that may need quoting is enough to
    // make the answer false.
    const struct {
        const char* name;
        std::string bytes;
        bool expected;
    } rows[] = {
        {"iso numbers", "yyyy-MM-dd/", true},
        {"day first by the separator", "dd/MM/yyyy/", true},
        {"no bytes", "", true},
        {"comma joint", "yyyy,MM,dd/", false},
        {"comma separator", "dd/MM/yyyy,", false},
        {"quote in quoted text", "'\"'yyyy/", false},
        {"line feed", "d\nM", false},
        {"carriage return", "d\rM", false},
        {"separator from 0x80 up", "dd/MM/yyyy\xC2\xB7", false},
        {"pattern byte from 0x80 up", "dd\xC2\xB7MM/", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CsvWriter::NeverQuoted(row.bytes), row.expected);
    }
    // Whatever byte it calls plain, Field writes a field of it unquoted.
    for (int byte = 0; byte < 256; ++byte) {
        // The brace list makes a string of exactly three characters even when the byte is NUL. The
        // digits keep the byte off both ends of the field.
        const std::string text{'1', static_cast<char>(byte), '2'};
        // The promise goes one way: false means only that the field may need quotes, so nothing is
        // asked of Write for those bytes.
        if (CsvWriter::NeverQuoted(text)) {
            EXPECT_EQ(Write({{text, text}}), text + "," + text + "\n") << byte;
        }
    }
}

TEST(CsvWriter, writes_numbers_in_decimal)
{
    std::string out;
    CsvWriter writer([&out](std::string_view bytes) { out += bytes; });
    writer.Field(std::uint32_t{0});
    // 2147483648 is 2 to the power 31, one more than a signed 32-bit integer holds, so a detour
    // through int would show as a wrong number.
    writer.Field(std::uint32_t{2147483648U});
    writer.EndRecord();
    writer.Field(std::uint32_t{7});
    writer.EndRecord();
    writer.Flush();
    EXPECT_EQ(out, "0,2147483648\n7\n");
}

TEST(CsvWriter, writes_a_plain_field_as_it_stands)
{
    std::string out;
    CsvWriter writer([&out](std::string_view bytes) { out += bytes; }, 8);
    writer.PlainField("4 Years 2 Months 14 Days ");
    writer.Field("a,b");
    writer.PlainField("1901-01-01");
    writer.EndRecord();
    // A lone empty field gets its quotes even through PlainField, since the rule is about the
    // record and not the field. The next record also begins with an empty field, but a second one
    // follows and both stay bare.
    writer.PlainField("");
    writer.EndRecord();
    writer.Field("");
    writer.PlainField("");
    writer.EndRecord();
    writer.Flush();
    EXPECT_EQ(out, "4 Years 2 Months 14 Days ,\"a,b\",1901-01-01\n\"\"\n,\n");
}

TEST(CsvWriter, holds_output_until_a_block_fills_or_flush)
{
    std::vector<std::string> blocks;
    CsvWriter writer([&blocks](std::string_view bytes) { blocks.emplace_back(bytes); }, 16);
    writer.Field("abc");
    writer.EndRecord();
    // "abc" and its line feed are 4 bytes of a 16-byte block, so the sink must not have been
    // called yet.
    EXPECT_TRUE(blocks.empty());
    writer.Field("0123456789abcdef");
    writer.EndRecord();
    writer.Flush();
    std::string joined;
    for (const std::string& block : blocks) {
        joined += block;
    }
    // Only the joined text is compared. Where the writer cuts its blocks is left open, but their
    // order and their bytes are not.
    EXPECT_EQ(joined, "abc\n0123456789abcdef\n");
}

TEST(CsvWriter, puts_the_byte_order_mark_before_the_first_record_and_reads_back_the_same)
{
    std::string out;
    CsvWriter writer([&out](std::string_view bytes) { out += bytes; }, 4);
    // Goes before the first field and, unlike a field that begins with the same bytes, is not
    // quoted. The reader therefore takes it as a mark, and the first cell reads back as "mode".
    writer.ByteOrderMark();
    writer.Field("mode");
    writer.Field("x");
    writer.EndRecord();
    writer.Flush();
    EXPECT_EQ(out, "\xEF\xBB\xBFmode,x\n");
    EXPECT_EQ(ReadBack(out), (Records{{"mode", "x"}}));
}

} // namespace
} // namespace chronika

namespace chronika {
namespace {

// The cells a spreadsheet would run, and those it reads as text or numbers.
TEST(CsvWriterSafeCells, formulas_are_told_from_numbers_and_text)
{
    // A leading =, @, tab or carriage return is enough. After a leading + or - the rest decides:
    // digits with an optional fraction make a number, so "-5" and "-.5" pass, but "-5." , "-1e3"
    // and "-5 " with its blank count as formulas.
    for (const char* formula : {"=1+2", "@SUM(A1)", "\tx", "\rx", "+", "-", "-2+3", "+x", "-1e3", "-5.", "-.",
                                "--5", "-5 ", "=", "+-1"}) {
        EXPECT_TRUE(CsvWriter::RunsAsFormula(formula)) << formula;
    }
    for (const char* plain : {"", "5", "-5", "+3", "-1.5", "-.5", "+0", "x=1", " =1", "'=1", "Abt 1851"}) {
        EXPECT_FALSE(CsvWriter::RunsAsFormula(plain)) << plain;
    }
}

TEST(CsvWriterSafeCells, an_apostrophe_goes_before_a_formula_in_every_kind_of_field)
{
    std::string out;
    CsvWriter writer([&out](std::string_view bytes) { out += bytes; }, 8);
    writer.SetSafeCells(true);
    // One call may carry several cells, and each is judged by itself: =a and +b get the
    // apostrophe, -5 is a number and the empty cell stays empty.
    writer.PlainField("=a,-5,+b,,c"); // a passed-through record of plain fields
    writer.Field("=1,2");             // quoted: the apostrophe inside the quotes
    writer.Field("-1.5");
    writer.Field(std::uint32_t{7});
    writer.EndRecord();
    writer.SetSafeCells(false);
    writer.PlainField("=a,-b");
    writer.Field("@x");
    writer.EndRecord();
    writer.Flush();
    EXPECT_EQ(out, "'=a,-5,'+b,,c,\"'=1,2\",-1.5,7\n=a,-b,@x\n");
    // The apostrophe is part of the cell's data: the reader hands it back and does not strip it.
    EXPECT_EQ(ReadBack(out).front().front(), "'=a");
}

} // namespace
} // namespace chronika
