// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/age_rule.h"

namespace chronika {

namespace {

// Indexed by the enumerator's value.
constexpr std::array<std::string_view, AllAgeRules.size()> RuleNames{
    "exact", "years", "months", "rounded5", "nth-year", "bracket", "anniversary", "thirty-day",
};

} // namespace

std::string_view AgeRuleName(AgeRule rule) noexcept
{
    return RuleNames[static_cast<std::size_t>(rule)];
}

std::optional<AgeRule> AgeRuleFromName(std::string_view name) noexcept
{
    for (const AgeRule rule : AllAgeRules) {
        if (AgeRuleName(rule) == name) {
            return rule;
        }
    }
    return std::nullopt;
}

bool IsExactAgeRule(AgeRule rule) noexcept
{
    return rule == AgeRule::Exact || rule == AgeRule::Anniversary || rule == AgeRule::ThirtyDay;
}

} // namespace chronika
