// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/birth_range/rule_words.h"
#include "ui/birth_range/utf8_text.h"

#include <algorithm>
#include <array>

namespace chronika {

namespace {

// Each example is checked against the engine by the window's tests. Not
// constexpr: a record holds a std::string.
const std::array Wordings{
    RuleWording{AgeRule::Exact,
                "exact, as Age at Event counts",
                "Years, months and days as the Age at Event tab counts them.",
                {"", {1904, 8, 3}, {79, 9, 29}, AgeRule::Exact},
                "died 3 August 1904 aged 79 years 9 months 29 days",
                "05 Oct 1824"},
    RuleWording{AgeRule::Years,
                "age at last birthday",
                "The whole years reached by the event day, as most censuses wrote ages.",
                {"EW1851", {}, {45}, AgeRule::Years},
                "aged 45 on 30 March 1851",
                "31 Mar 1805 to 30 Mar 1806"},
    RuleWording{AgeRule::Months,
                "infant's age in months",
                "An infant's age in whole months, written \"3/12\" or \"3 mo\": type the months.",
                {"US1880", {}, {0, 3}, AgeRule::Months},
                "3/12 on 1 June 1880",
                "02 Feb 1880 to 01 Mar 1880"},
    RuleWording{AgeRule::Rounded5,
                "1841: rounded down to 5",
                "The 1841 census rounded the ages of people aged 15 and over down to a multiple of 5.",
                {"EW1841", {}, {45}, AgeRule::Rounded5},
                "45 on 6 June 1841, meaning 45 to 49",
                "07 Jun 1791 to 06 Jun 1796"},
    RuleWording{AgeRule::NthYear,
                "in his Nth year",
                "\"In his 5th year\" is 4 whole years: type the 5.",
                {"", {1760, 5, 1}, {5}, AgeRule::NthYear},
                "in his 5th year on 1 May 1760",
                "02 May 1755 to 01 May 1756"},
    RuleWording{AgeRule::Bracket,
                "age column of an early US census",
                "The age columns of the United States censuses of 1790 to 1840: type 16-26 for \"16 and under"
                " 26\", 45+ for \"45 and upwards\".",
                {"US1830", {}, {16, 0, 0, 26}, AgeRule::Bracket},
                "16 and under 26 on 1 June 1830",
                "02 Jun 1804 to 01 Jun 1814"},
    RuleWording{AgeRule::Anniversary,
                "mason's count",
                "Whole years to the last birthday, then whole months, then days, month ends clamped; near a"
                " month's end several births share one age.",
                {"", {1901, 3, 1}, {0, 1, 1}, AgeRule::Anniversary},
                "1 month 1 day on 1 March 1901",
                "28 Jan 1901 to 31 Jan 1901"},
    RuleWording{AgeRule::ThirtyDay,
                "clerk's count",
                "The age subtracted from the date column by column, a month lent as 30 days and a year as 12"
                " months.",
                {"", {1904, 8, 3}, {79, 9, 29}, AgeRule::ThirtyDay},
                "died 3 August 1904 aged 79 years 9 months 29 days",
                "04 Oct 1824"},
    RuleWording{AgeRule::Tombstone,
                "tombstone: mason's or clerk's count",
                "A gravestone that does not say how its age was counted: read by the mason's and the clerk's"
                " count side by side, either day allowed, one record instead of two that disagree.",
                {"", {1904, 8, 3}, {79, 9, 29}, AgeRule::Tombstone},
                "died 3 August 1904 aged 79 years 9 months 29 days",
                "05 Oct 1824 by the mason's count, 04 Oct 1824 by the clerk's"},
};
// A rule added to AllAgeRules without a wording here, or the reverse, stops the build. Only the
// number is compared, so the order of the entries and one entry for each rule are for the editor
// of the table to keep.
static_assert(std::tuple_size_v<decltype(Wordings)> == std::tuple_size_v<decltype(AllAgeRules)>);

} // namespace

// The span looks into the table itself, which lasts as long as the program, so callers may keep it
// or references to its entries. The table is filled at start-up, not at compile time, so it should
// not be asked for by the initialisers of other static objects.
std::span<const RuleWording> RuleWordings() noexcept
{
    return Wordings;
}

// Finds the entry by its Rule member, not by the rule's number, so the table's order does not
// matter here. The rule must have an entry, as the result of the search is used without a test for
// the end.
const RuleWording& WordingOf(AgeRule rule) noexcept
{
    return *std::ranges::find(Wordings, rule, &RuleWording::Rule);
}

// Makes a new string at each call from the table's UTF-8 text.
QString RuleWords(AgeRule rule)
{
    return FromUtf8(WordingOf(rule).Words);
}

// Joins three texts of one entry. For AgeRule::Years the second line reads "Example: aged 45 on 30
// March 1851: born 31 Mar 1805 to 30 Mar 1806.": the 45th birthday was reached by that day and the
// 46th was not.
QString RuleToolTip(AgeRule rule)
{
    const RuleWording& wording = WordingOf(rule);
    // Meaning brings its own full stop, while ExampleText and ExampleBirths must end without one,
    // since the colon and the last full stop are added here. The births are fixed text and do not
    // follow the date pattern chosen in the window.
    return FromUtf8(wording.Meaning) + QStringLiteral("\nExample: ") + FromUtf8(wording.ExampleText)
           + QStringLiteral(": born ") + FromUtf8(wording.ExampleBirths) + QLatin1Char('.');
}

} // namespace chronika
