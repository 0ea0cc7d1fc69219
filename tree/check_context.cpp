// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/check_context.h"

#include <utility>

#include "tree/person_name.h"

namespace chronika::tree {

// Prepares what the checks look up repeatedly and words the references their messages use. The
// constructor reads the dates into Dates first, then walks each person's events once and stores
// the first dated birth, death and burial in vitals_, which DeadBy later compares. Cite and NameOf
// build text for messages, and Report passes a finding to the callback. The tree, the options and
// the callback are held by reference, so they must outlive the context.
CheckContext::CheckContext(const FamilyTree& tree, const CheckOptions& options,
                           const std::function<void(const Finding&)>& report)
    : Tree(tree), Options(options), Dates(tree, *options.Calendar), report_(report)
{
    vitals_.resize(tree.People.size());
    for (std::size_t p = 0; p < tree.People.size(); ++p) {
        VitalEvents& vitals = vitals_[p];
        for (const TreeEvent& event : tree.EventsOf(tree.People[p])) {
            // Skipping undated events here lets a later BIRT with a date count when the first has
            // none.
            if (!DaysOf(event).HasDays())
                continue;
            const std::uint32_t index = EventIndex(event);
            if (vitals.Birth == NoEvent && IsTag(event, "BIRT"))
                vitals.Birth = index;
            if (vitals.Death == NoEvent && IsTag(event, "DEAT"))
                vitals.Death = index;
            if (vitals.Burial == NoEvent && IsTag(event, "BURI"))
                vitals.Burial = index;
        }
    }
}

std::uint32_t CheckContext::DeadBy(PersonIndex person) const noexcept
{
    const VitalEvents& vitals = vitals_[person];
    // Burial may itself be NoEvent, which then tells the caller that neither is known.
    if (vitals.Death == NoEvent)
        return vitals.Burial;
    if (vitals.Burial == NoEvent)
        return vitals.Death;
    // A death given only as 1800 ends on 31 DEC, so a burial on 3 MAR 1800 wins; on a tie the
    // death is kept.
    return Dates.Of(vitals.Burial).Last < Dates.Of(vitals.Death).Last ? vitals.Burial : vitals.Death;
}

std::string CheckContext::Cite(const TreeEvent& event) const
{
    std::string text(Tree.Text(event.Tag));
    if (!event.Date.IsEmpty()) {
        text += ' ';
        text += Tree.Text(event.Date);
    }
    text += " on line ";
    text += std::to_string(DateLineOf(event));
    return text;
}

std::string CheckContext::NameOf(PersonIndex person) const
{
    const Person& who = Tree.People[person];
    std::string text = NameAsRead(Tree.Text(who.Name));
    if (text.empty())
        return std::string(Tree.Text(who.Xref));
    text += " (";
    text += Tree.Text(who.Xref);
    text += ')';
    return text;
}

void CheckContext::Report(PersonIndex person, std::string_view rule, Severity level, LineNumber line,
                          std::string message) const
{
    Finding finding;
    finding.Person = person;
    finding.Rule = rule;
    finding.Level = level;
    finding.Line = line;
    finding.Message = std::move(message);
    report_(finding);
}

} // namespace chronika::tree
