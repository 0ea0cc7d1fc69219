// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/age_rule.h"

namespace chronika {

namespace {

// Indexed by the enumerator's value.
constexpr std::array<std::string_view, AllAgeRules.size()> RuleNames{
    "exact", "years", "months", "rounded5", "nth-year", "bracket", "anniversary", "thirty-day", "tombstone",
};

} // namespace

// The enumerator is used directly as an index, so RuleNames must keep the order of the enum. A
// rule added to the enum and to AllAgeRules but not to the names would still compile and yield an
// empty name.
std::string_view AgeRuleName(AgeRule rule) noexcept
{
    return RuleNames[static_cast<std::size_t>(rule)];
}

// Searches the names AgeRuleName gives, so reading and writing a name cannot drift apart.
std::optional<AgeRule> AgeRuleFromName(std::string_view name) noexcept
{
    for (const AgeRule rule : AllAgeRules) {
        if (AgeRuleName(rule) == name) {
            return rule;
        }
    }
    return std::nullopt;
}

// RuleReadsMonths and RuleReadsDays build on this list. A rule left out of it has its days refused
// by AgePartsDroppedBy, and its months too unless it is Months.
bool IsExactAgeRule(AgeRule rule) noexcept
{
    return rule == AgeRule::Exact || rule == AgeRule::Anniversary || rule == AgeRule::ThirtyDay
           || rule == AgeRule::Tombstone;
}

std::string AgeRuleNameList()
{
    std::string names;
    for (const AgeRule rule : AllAgeRules) {
        names += names.empty() ? "" : ", ";
        names += AgeRuleName(rule);
    }
    return names;
}

bool RuleReadsMonths(AgeRule rule) noexcept
{
    return rule == AgeRule::Months || IsExactAgeRule(rule);
}

bool RuleReadsDays(AgeRule rule) noexcept
{
    return IsExactAgeRule(rule);
}

std::optional<DroppedAgeParts> AgePartsDroppedBy(AgeRule rule, std::int32_t months, std::int32_t days)
{
    const std::string name(AgeRuleName(rule));
    const bool monthsLost = months != 0 && !RuleReadsMonths(rule);
    // Any value other than 0 counts as lost, negative ones included.
    const bool daysLost = days != 0 && !RuleReadsDays(rule);
    if (monthsLost) {
        return DroppedAgeParts{
            true, daysLost ? "rule " + name
                                 + " reads whole years, not months or days: exact, anniversary and"
                                   " thirty-day read months and days; months reads months"
                           : "rule " + name
                                 + " reads whole years, not months: exact, anniversary, thirty-day and"
                                   " months read months"};
    }
    // Reached only when no months are lost. 3 months 5 days under months ends here with "whole
    // months, not days"; 0 months 5 days under years ends here with "whole years, not days".
    if (daysLost) {
        return DroppedAgeParts{false, "rule " + name + " reads whole "
                                          + (rule == AgeRule::Months ? "months" : "years")
                                          + ", not days: exact, anniversary and thirty-day read days"};
    }
    return std::nullopt;
}

} // namespace chronika
