// SPDX-License-Identifier: GPL-3.0-or-later
// Ages as registers write them, read by the batch's years cell and by
// range's years cell alike: words for the parts, weeks of seven days, in
// any case.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc_process.h"

namespace chronika {
namespace {

using testing::CalcRun;
using testing::RunCalc;

// Each row: the age written, then the birth date the batch finds from the
// event 30/03/1851.
struct RegisterAge {
    const char* Written;
    const char* Birth;
};

constexpr RegisterAge Ages[] = {
    {"6 weeks", "16/02/1851"}, {"6 wks", "16/02/1851"},       {"6w", "16/02/1851"},
    {"6 WEEKS", "16/02/1851"}, {"1 week", "23/03/1851"},      {"45 years", "30/03/1806"},
    {"45 Yrs.", "30/03/1806"}, {"2 yrs 3 mos", "30/12/1848"}, {"1 yr 1 mo 1 wk", "23/02/1850"},
    {"10 days", "20/03/1851"},
};

TEST(RegisterAges, the_batch_reads_each_in_its_years_cell)
{
    std::string input = "mode,birth,event,years,months,days\n";
    std::string expected = "BirthDate,error\n";
    for (const RegisterAge& age : Ages) {
        input += std::string("birth,,30/03/1851,") + age.Written + ",,\n";
        expected += std::string(age.Birth) + ",\n";
    }
    const CalcRun run = RunCalc(testing::Fixed({"--results-only"}), input);
    // The columns this table checks: BirthDate and error.
    std::string got;
    std::size_t start = 0;
    while (start < run.out.size()) {
        const std::size_t end = run.out.find('\n', start);
        const std::string line = run.out.substr(start, end - start);
        std::vector<std::string> cells;
        for (std::size_t from = 0;;) {
            const std::size_t comma = line.find(',', from);
            cells.push_back(line.substr(from, comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        got += cells[1] + "," + cells.back() + "\n";
        start = end + 1;
    }
    EXPECT_EQ(got, expected) << run.out;
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(RegisterAges, an_infant_s_months_written_mo_dot_read_by_months)
{
    const CalcRun run = RunCalc(testing::Fixed({"--results-only"}),
                                "mode,birth,event,years,months,days\nbirth,,30/03/1851,3 mo.,,\n");
    EXPECT_EQ(run.out, "answer,BirthDate,EventDate,AgeYears,Months,Days,error\n"
                       "01/12/1850 to 30/12/1850,01/12/1850 to 30/12/1850,30/03/1851,3 mo.,,,\n");
}

} // namespace
} // namespace chronika
