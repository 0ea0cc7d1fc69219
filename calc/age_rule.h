// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules a recorded age was written under, and their names as the
// batch calculator, the settings file and the Birth Range window write them.
//
//   exact        years, months and days as our own Age at Event counts them
//   years        age at last birthday: the counted whole years
//   months       an infant's age in whole months ("3/12", "3 mo")
//   rounded5     1841 census: 15 and over rounded down to a multiple of 5
//   nth-year     "in his Nth year": N - 1 whole years
//   bracket      an age column "A to under B" or "A and over"
//   anniversary  a mason's count: years to the last anniversary, then months, then days
//   thirty-day   a clerk's column subtraction with 30-day months
//   tombstone    either count: a gravestone may be a mason's or a clerk's
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chronika {

enum class AgeRule {
    Exact,
    Years,
    Months,
    Rounded5,
    NthYear,
    Bracket,
    Anniversary,
    ThirtyDay,
    Tombstone,
};

// Every rule, in the order the window lists them.
inline constexpr std::array<AgeRule, 9> AllAgeRules{
    AgeRule::Exact,   AgeRule::Years,       AgeRule::Months,    AgeRule::Rounded5,  AgeRule::NthYear,
    AgeRule::Bracket, AgeRule::Anniversary, AgeRule::ThirtyDay, AgeRule::Tombstone,
};

// "exact", "years", "months", "rounded5", "nth-year", "bracket",
// "anniversary", "thirty-day", "tombstone".
std::string_view AgeRuleName(AgeRule rule) noexcept;

// The rule of a name AgeRuleName writes (compared exactly, lower case);
// nothing for any other text.
std::optional<AgeRule> AgeRuleFromName(std::string_view name) noexcept;

// True for the rules that read days and months as written (exact,
// anniversary, thirty-day, tombstone); the others read whole years or whole
// months.
bool IsExactAgeRule(AgeRule rule) noexcept;

// "exact, years, months, rounded5, nth-year, bracket, anniversary,
// thirty-day, tombstone":
// every name, for the messages that list them.
std::string AgeRuleNameList();

// The parts of an age a rule counts: months under months and the exact
// rules, days under the exact rules alone.
bool RuleReadsMonths(AgeRule rule) noexcept;
bool RuleReadsDays(AgeRule rule) noexcept;

// What a rule does not read is refused, never dropped ("79 years 9 months
// 29 days" under years). The reason when months or days other than 0 would
// be dropped ("rule years reads whole years, not months or days: exact,
// anniversary and thirty-day read months and days; months reads months"),
// else nothing; monthsDropped tells which part it names first.
struct DroppedAgeParts {
    bool Months = false; // else the days alone
    std::string Reason;
};
std::optional<DroppedAgeParts> AgePartsDroppedBy(AgeRule rule, std::int32_t months, std::int32_t days);

} // namespace chronika
