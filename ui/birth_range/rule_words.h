// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules as the Birth Range window names them: in words a family
// historian uses ("age at last birthday"), each with what it means and a
// worked example for its tool tip. The settings file and `chronika-calc`
// keep the short names (age_rule.h); the words are the window's alone.
#include <QString>
#include <span>
#include <string_view>

#include "calc/written_record.h"

namespace chronika {

struct RuleWording {
    AgeRule Rule;
    std::string_view Words;         // "age at last birthday": the rule list's entry
    std::string_view Meaning;       // what the rule counts, one sentence
    WrittenRecord Example;          // a record read by the rule ...
    std::string_view ExampleText;   // ... as a register writes it
    std::string_view ExampleBirths; // ... and the births it allows, as the window writes them by default
};

// Every rule, in the order the window lists them (AllAgeRules).
std::span<const RuleWording> RuleWordings() noexcept;
const RuleWording& WordingOf(AgeRule rule) noexcept;

QString RuleWords(AgeRule rule);
// "Whole years reached by the event day ...\nExample: aged 45 on 30 March
// 1851: born 31 Mar 1805 to 30 Mar 1806."
QString RuleToolTip(AgeRule rule);

} // namespace chronika
