// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include <gtest/gtest.h>

#include "calc/regional_settings.h"
#include "tests/support/fixed_settings.h"

namespace chronika {
namespace {

// Runs DateOrderOf over a table of short date formats and compares the order it reports: the first
// d, m, y or e decides, in upper or lower case, and y and e both mean year first.
struct OrderRow {
    const char* name;
    const char* shortDateFormat;
    DateOrder expected;
};

void PrintTo(const OrderRow& row, std::ostream* out)
{
    *out << row.name;
}

class DateOrderOfTest : public ::testing::TestWithParam<OrderRow> {};

TEST_P(DateOrderOfTest, first_of_d_m_y_e_decides)
{
    EXPECT_EQ(DateOrderOf(testing::Settings(GetParam().shortDateFormat)), GetParam().expected);
}

// The lambda builds test names from the row names, so these must be unique and hold only letters,
// digits and underscores. In " /.-dd/MM/yyyy" four characters are passed over before d decides. A
// format with none of the letters, such as "/-.", falls back to month first.
INSTANTIATE_TEST_SUITE_P(
    Formats, DateOrderOfTest,
    ::testing::Values(OrderRow{"day_first", "dd/MM/yyyy", DateOrder::DayMonthYear},
                      OrderRow{"day_first_upper_case", "DD.MM.YYYY", DateOrder::DayMonthYear},
                      OrderRow{"month_first", "M/d/yyyy", DateOrder::MonthDayYear},
                      OrderRow{"month_first_default", "m/d/yy", DateOrder::MonthDayYear},
                      OrderRow{"year_first", "yyyy-MM-dd", DateOrder::YearMonthDay},
                      OrderRow{"era_year_first", "ee/MM/dd", DateOrder::YearMonthDay},
                      OrderRow{"era_upper_case_year_first", "EE/MM/dd", DateOrder::YearMonthDay},
                      OrderRow{"leading_other_characters_skipped", " /.-dd/MM/yyyy", DateOrder::DayMonthYear},
                      OrderRow{"empty_format_reads_month_first", "", DateOrder::MonthDayYear},
                      OrderRow{"format_without_fields_reads_month_first", "/-.", DateOrder::MonthDayYear}),
    [](const ::testing::TestParamInfo<OrderRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace chronika
