// SPDX-License-Identifier: GPL-3.0-or-later
// Patterns of day, month and year numbers and separators are written by a
// short path of their own; a pattern that starts with empty quoted text ('')
// writes the same text by the general path. Both must agree on every date.
#include <string>

#include <gtest/gtest.h>

#include "calc/date_text.h"
#include "tests/support/fixed_settings.h"

namespace chronika {
namespace {

using testing::Settings;

struct PathsRow {
    const char* name;
    const char* pattern;
    const char* separator;
};

void PrintTo(const PathsRow& row, std::ostream* out)
{
    *out << row.name;
}

class NumericPatternPaths : public ::testing::TestWithParam<PathsRow> {};

TEST_P(NumericPatternPaths, write_what_the_general_path_writes)
{
    const RegionalSettings settings = Settings("dd/MM/yyyy", GetParam().separator);
    const std::string pattern = GetParam().pattern;
    const std::string general = "''" + pattern;
    // Every day of 1999 to 2001 and every 97th day of the range.
    const auto check = [&](int serial) {
        ASSERT_EQ(TextFromDate(pattern, serial, settings), TextFromDate(general, serial, settings)) << serial;
    };
    for (int serial = static_cast<int>(DaySerialFromYmd(1999, 1, 1));
         serial <= static_cast<int>(DaySerialFromYmd(2001, 12, 31)); ++serial) {
        check(serial);
    }
    for (int serial = FirstDaySerial; serial <= LastDaySerial; serial += 97) {
        check(serial);
    }
    check(LastDaySerial);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumericPatternPaths,
    ::testing::Values(
        PathsRow{"iso", "yyyy-MM-dd", "/"}, PathsRow{"day_first_with_separator", "dd/mm/yyyy", "/"},
        PathsRow{"month_first_short", "m/d/yy", "/"}, PathsRow{"one_letter_tokens", "d m y", "/"},
        PathsRow{"three_year_letters", "yyy.mm.dd", "/"}, PathsRow{"five_year_letters", "yyyyy", "/"},
        PathsRow{"mixed_case", "dD mM yY", "/"}, PathsRow{"doubled_separator", "dd//mm", "-"},
        PathsRow{"two_byte_separator", "dd/mm/yyyy", "\xC2\xB7"},
        PathsRow{"empty_separator", "dd/mm/yyyy", ""},
        PathsRow{"longest_short_pattern", "dd-mm-yyyy-dd-mm-yyyy-dd-mm-yyyy", "/"},
        PathsRow{"fixed_width_year_first_by_separator", "yyyy/MM/dd", "-"},
        PathsRow{"fixed_width_day_first_capitals", "DD.MM.YYYY", "/"},
        PathsRow{"fixed_width_with_comma_joints", "yyyy,mm,dd", "/"},
        PathsRow{"fixed_width_mixed_joints", "dd/MM-yyyy", "."},
        PathsRow{"fixed_width_shape_with_two_byte_separator", "yyyy/MM/dd", "\xC2\xB7"},
        PathsRow{"fixed_width_shape_with_empty_separator", "dd/MM/yyyy", ""},
        PathsRow{"fixed_width_shape_of_mixed_case_year", "yYyy-MM-dd", "/"},
        PathsRow{"fixed_width_shape_of_letter_joint", "yyyyxMMxdd", "/"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace chronika
