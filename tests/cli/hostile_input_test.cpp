// SPDX-License-Identifier: GPL-3.0-or-later
// The batch and range forms over input a careless or hostile hand made:
// spreadsheet formulas, a record past the length limit, UTF-16 text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc_process.h"

namespace chronika {
namespace {

using testing::CalcRun;
using testing::Fixed;
using testing::RunCalc;

// A register whose passed-through cells are formulas, and whose qualifier
// cell makes an answer one.
constexpr const char* FormulaRegister = "name,mode,birth,event,years,months,days,qualifier,n\n"
                                        "=HYPERLINK(\"x\"),age,01/01/1900,01/01/1901,,,,,-5\n"
                                        "@SUM(A1),birth,,01/01/1900,1,,,=,+3\n"
                                        "\"-2+3,x\",event,01/01/1900,,1,,,,\n";

TEST(SafeCells, writes_formulas_as_they_came_unless_asked)
{
    // The apostrophe goes before cells passed through and before answers alike. The second
    // record's qualifier "=" is copied in front of its answer, so both '= and '=01/01/1899 appear,
    // while BirthDate carries no qualifier and needs none. The cells -5 and +3 are numbers and
    // stay as they are.
    const CalcRun run = RunCalc(Fixed({"--safe-cells"}), FormulaRegister);
    // The quotes in the HYPERLINK cell stand inside an unquoted field, so they are read as plain
    // characters; written out again, the cell is quoted and its quotes doubled, with the
    // apostrophe inside the outer quotes.
    EXPECT_EQ(
        run.out,
        "name,mode,birth,event,years,months,days,qualifier,n,answer,BirthDate,EventDate,AgeYears,Months,"
        "Days,status,error,AgeMin,AgeMax,gedcom\n"
        "\"'=HYPERLINK(\"\"x\"\")\",age,01/01/1900,01/01/1901,,,,,-5,1 Years 0 Months 0 Days ,01/01/1900,"
        "01/01/1901,1,0,0,ok,,,,\n"
        "'@SUM(A1),birth,,01/01/1900,1,,,'=,+3,'=01/01/1899,01/01/1899,01/01/1900,1,0,0,ok,,,,1 JAN 1899\n"
        "\"'-2+3,x\",event,01/01/1900,,1,,,,,01/01/1901,01/01/1900,01/01/1901,1,0,0,ok,,,,1 JAN 1901\n");
    EXPECT_EQ(run.exitCode, 0);

    const CalcRun plain = RunCalc(Fixed(), FormulaRegister);
    // The line feed in the searched text pins the cell to the start of its record, so an added
    // apostrophe or quote would make the search fail. Without the option even the quotes inside
    // the cell pass through as they came.
    EXPECT_NE(plain.out.find("\n=HYPERLINK(\"x\"),age"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find(",=01/01/1899,"), std::string::npos) << plain.out;
}

TEST(SafeCells, holds_in_the_range_form_too)
{
    // Someone aged 45 on 30/03/1851 was born no later than 30/03/1806 and no earlier than the day
    // after 30/03/1805, which gives the two dates expected below. The person cell is the one
    // copied to the output, so it is the one that needs the apostrophe.
    const std::string input = "person,event,years\n=cmd|' /C calc'!A0,EW1851,45\n";
    const CalcRun run = RunCalc({"range", "--date-format", "dd/MM/yyyy", "--safe-cells"}, input);
    EXPECT_EQ(run.out, "person,earliest,latest,candidates,phrase,conflict,error\n"
                       "'=cmd|' /C calc'!A0,31/03/1805,30/03/1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n");
    EXPECT_EQ(run.exitCode, 0);
}

// A record of two MiB, among records of every kind: it fails alone, its
// place kept in the full layout, and the quoted line breaks inside it do
// not start records.
TEST(OverlongRecord, fails_its_row_alone_in_the_batch)
{
    // Two runs of 1048576 bytes in one quoted field put the record well past the limit. The text
    // between them looks like a record of its own, and would be answered as one if the reader lost
    // track of the open quote while skipping. The closing quote and the CR LF then end the record,
    // and Cy must be read as usual.
    const std::string input = "name,mode,birth,event,years,months,days\n"
                              "Ann,age,01/01/1901,15/03/1905,,,\n"
                              "Bob,age,\""
                              + std::string(1 << 20, 'x') + "\nage,1/1/1901,\n" + std::string(1 << 20, 'y')
                              + "\",,,,\r\n"
                                "Cy,event,01/01/1901,,4,2,14\n";
    const CalcRun run = RunCalc(Fixed(), input);
    // The failed row keeps all 18 columns: 13 empty cells, then status and error, then three more
    // empty cells. Not even the name Bob is copied, since no cell of the skipped record is kept.
    EXPECT_EQ(
        run.out,
        "name,mode,birth,event,years,months,days,answer,BirthDate,EventDate,AgeYears,Months,Days,status,"
        "error,"
        "AgeMin,AgeMax,gedcom\n"
        "Ann,age,01/01/1901,15/03/1905,,,,4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,ok,,,,\n"
        ",,,,,,,,,,,,,error,\"line 3: the record is longer than 1 MiB (1048576 bytes), the limit of one "
        "record\""
        ",,,\n"
        "Cy,event,01/01/1901,,4,2,14,15/03/1905,01/01/1901,15/03/1905,4,2,14,ok,,,,15 MAR 1905\n");
    // A failed row is told in its error cell and by exit code 1, with nothing on standard error.
    // Exit code 2 is for input that stops the run.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(OverlongRecord, fails_its_person_alone_in_the_range_form)
{
    const std::string input =
        "person,event,years\nAnn,EW1851,45\n" + std::string(3 << 20, 'z') + "\nCy,EW1851,45\n";
    const CalcRun run = RunCalc({"range", "--date-format", "dd/MM/yyyy"}, input);
    EXPECT_EQ(run.out,
              "person,earliest,latest,candidates,phrase,conflict,error\n"
              "Ann,31/03/1805,30/03/1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n"
              ",,,,,,\"line 3: the record is longer than 1 MiB (1048576 bytes), the limit of one record\"\n"
              "Cy,31/03/1805,30/03/1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(OverlongRecord, with_a_quote_never_closed_stops_saying_so)
{
    const std::string input = "mode,birth,event,years,months,days\n"
                              "age,01/01/1901,15/03/1905,,,\n"
                              "age,\""
                              + std::string(2 << 20, 'x') + "\nage,01/01/1901,15/03/1905,,,\n";
    const CalcRun run = RunCalc(Fixed({"--results-only"}), input);
    // The answer found before the stop is still written, so output together with exit code 2 means
    // an incomplete result.
    EXPECT_EQ(run.out, "answer,BirthDate,EventDate,AgeYears,Months,Days,error\n"
                       "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,\n");
    EXPECT_EQ(run.err,
              "chronika-calc: standard input: line 3: quoted field not closed by the end of the input"
              " (the record from line 3 on is longer than 1 MiB (1048576 bytes))\n");
    EXPECT_EQ(run.exitCode, 2);
}

// A spreadsheet's "Unicode text": UTF-16 with its mark, tab-delimited.
std::string Utf16(const std::string& ascii, bool littleEndian)
{
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii) {
        // The braces make a string of two characters, one of them NUL; parentheses would choose
        // the constructor that takes a count. A zero high byte is right for ASCII only.
        bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return bytes;
}

TEST(Utf16Input, with_its_mark_is_read_and_answered_in_utf8)
{
    const std::string text = "name\tmode\tbirth\tevent\tyears\tmonths\tdays\r\n"
                             "Ann\tage\t01/01/1901\t15/03/1905\t\t\t\r\n";
    // One expected text serves both byte orders. The mark is kept, now in its UTF-8 form, the tabs
    // stay the delimiter, and the CR LF line ends come out as plain line feeds.
    const std::string answers =
        "\xEF\xBB\xBFname\tmode\tbirth\tevent\tyears\tmonths\tdays\tanswer\tBirthDate\t"
        "EventDate\tAgeYears\tMonths\tDays\tstatus\terror\tAgeMin\tAgeMax\tgedcom\n"
        "Ann\tage\t01/01/1901\t15/03/1905\t\t\t\t4 Years 2 Months 14 Days \t01/01/1901\t"
        "15/03/1905\t4\t2\t14\tok\t\t\t\t\n";
    for (const bool littleEndian : {true, false}) {
        const CalcRun run = RunCalc(Fixed(), Utf16(text, littleEndian));
        EXPECT_EQ(run.out, answers) << littleEndian;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exitCode, 0);
    }
    const CalcRun range = RunCalc({"range", "--date-format", "dd/MM/yyyy"},
                                  Utf16("person\tevent\tyears\nAnn\tEW1851\t45\n", true));
    EXPECT_EQ(range.out, "\xEF\xBB\xBFperson\tearliest\tlatest\tcandidates\tphrase\tconflict\terror\n"
                         "Ann\t31/03/1805\t30/03/1806\t\tBET 31 MAR 1805 AND 30 MAR 1806\t\t\n");
}

TEST(Utf16Input, without_its_mark_is_named_not_misread)
{
    // Dropping the first two bytes takes away the mark and leaves the zero bytes between the
    // letters. The run must stop before it writes even a header line.
    const CalcRun run = RunCalc(Fixed(), Utf16("mode,birth,event,years,months,days\n", true).substr(2));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "chronika-calc: standard input: the input looks like UTF-16 (little-endian) without a"
              " byte-order mark; save it as UTF-8, or as UTF-16 with its byte-order mark (a spreadsheet's"
              " \"Unicode text\")\n");
    EXPECT_EQ(run.exitCode, 2);
}

} // namespace
} // namespace chronika
