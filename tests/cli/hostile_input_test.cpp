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
constexpr const char* FormulaRegister =
    "name,mode,birth,event,years,months,days,qualifier,n\n"
    "=HYPERLINK(\"x\"),age,01/01/1900,01/01/1901,,,,,-5\n"
    "@SUM(A1),birth,,01/01/1900,1,,,=,+3\n"
    "\"-2+3,x\",event,01/01/1900,,1,,,,\n";

TEST(SafeCells, writes_formulas_as_they_came_unless_asked)
{
    const CalcRun run = RunCalc(Fixed({"--safe-cells"}), FormulaRegister);
    EXPECT_EQ(run.out,
              "name,mode,birth,event,years,months,days,qualifier,n,answer,BirthDate,EventDate,AgeYears,Months,"
              "Days,status,error,AgeMin,AgeMax,gedcom\n"
              "\"'=HYPERLINK(\"\"x\"\")\",age,01/01/1900,01/01/1901,,,,,-5,1 Years 0 Months 0 Days ,01/01/1900,"
              "01/01/1901,1,0,0,ok,,,,\n"
              "'@SUM(A1),birth,,01/01/1900,1,,,'=,+3,'=01/01/1899,01/01/1899,01/01/1900,1,0,0,ok,,,,1 JAN 1899\n"
              "\"'-2+3,x\",event,01/01/1900,,1,,,,,01/01/1901,01/01/1900,01/01/1901,1,0,0,ok,,,,1 JAN 1901\n");
    EXPECT_EQ(run.exitCode, 0);

    const CalcRun plain = RunCalc(Fixed(), FormulaRegister);
    EXPECT_NE(plain.out.find("\n=HYPERLINK(\"x\"),age"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find(",=01/01/1899,"), std::string::npos) << plain.out;
}

TEST(SafeCells, holds_in_the_range_form_too)
{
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
    const std::string input = "name,mode,birth,event,years,months,days\n"
                              "Ann,age,01/01/1901,15/03/1905,,,\n"
                              "Bob,age,\"" + std::string(1 << 20, 'x') + "\nage,1/1/1901,\n"
                              + std::string(1 << 20, 'y') + "\",,,,\r\n"
                              "Cy,event,01/01/1901,,4,2,14\n";
    const CalcRun run = RunCalc(Fixed(), input);
    EXPECT_EQ(run.out,
              "name,mode,birth,event,years,months,days,answer,BirthDate,EventDate,AgeYears,Months,Days,status,error,"
              "AgeMin,AgeMax,gedcom\n"
              "Ann,age,01/01/1901,15/03/1905,,,,4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,ok,,,,\n"
              ",,,,,,,,,,,,,error,\"line 3: the record is longer than 1 MiB (1048576 bytes), the limit of one record\""
              ",,,\n"
              "Cy,event,01/01/1901,,4,2,14,15/03/1905,01/01/1901,15/03/1905,4,2,14,ok,,,,15 MAR 1905\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(OverlongRecord, fails_its_person_alone_in_the_range_form)
{
    const std::string input = "person,event,years\nAnn,EW1851,45\n" + std::string(3 << 20, 'z')
                              + "\nCy,EW1851,45\n";
    const CalcRun run = RunCalc({"range", "--date-format", "dd/MM/yyyy"}, input);
    EXPECT_EQ(run.out, "person,earliest,latest,candidates,phrase,conflict,error\n"
                       "Ann,31/03/1805,30/03/1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n"
                       ",,,,,,\"line 3: the record is longer than 1 MiB (1048576 bytes), the limit of one record\"\n"
                       "Cy,31/03/1805,30/03/1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(OverlongRecord, with_a_quote_never_closed_stops_saying_so)
{
    const std::string input = "mode,birth,event,years,months,days\n"
                              "age,01/01/1901,15/03/1905,,,\n"
                              "age,\"" + std::string(2 << 20, 'x') + "\nage,01/01/1901,15/03/1905,,,\n";
    const CalcRun run = RunCalc(Fixed({"--results-only"}), input);
    EXPECT_EQ(run.out, "answer,BirthDate,EventDate,AgeYears,Months,Days,error\n"
                       "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,\n");
    EXPECT_EQ(run.err, "chronika-calc: standard input: line 3: quoted field not closed by the end of the input"
                       " (the record from line 3 on is longer than 1 MiB (1048576 bytes))\n");
    EXPECT_EQ(run.exitCode, 2);
}

} // namespace
} // namespace chronika
