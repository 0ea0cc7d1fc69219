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

} // namespace
} // namespace chronika
