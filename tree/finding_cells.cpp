// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/finding_cells.h"

#include <algorithm>

#include "calc/date_text_in_force.h"
#include "calendar/failure.h"
#include "tree/person_name.h"

namespace chronika::tree {

namespace {

// The rules and their words: the window's table and filter, the help's list.
constexpr RuleWords Rules[] = {
    {"invalid-date", "A date that never was"},
    {"invalid-age", "An age that cannot be read"},
    {"dual-year", "A dual year that does not follow"},
    {"death-before-birth", "Died before they were born"},
    {"event-before-birth", "An event before the birth"},
    {"event-after-death", "An event after the death"},
    {"age-disagrees", "An age that does not fit the birth"},
    {"ages-disagree", "Ages that no one birth fits"},
    {"born-after-mother-died", "Born after the mother died"},
    {"born-after-father-died", "Born long after the father died"},
    {"mother-too-young", "Mother very young at the birth"},
    {"mother-too-old", "Mother very old at the birth"},
    {"father-too-young", "Father very young at the birth"},
    {"father-too-old", "Father very old at the birth"},
    {"married-too-young", "Married very young"},
    {"lifespan-too-long", "Lived longer than is likely"},
    {"siblings-too-close", "Siblings born too close together"},
    {"estimated-birth", "Birth estimated from their records"},
    {"estimated-birth-family", "Birth estimated with their family"},
    {"not-checked", "A date in a calendar not checked"},
    {"age-without-unit", "An age without its unit"},
    {"notice", "A line passed by"},
};

// Both names are compared whole, so a further estimate rule must be named here too or
// CollectEstimate passes it by.
bool IsEstimate(std::string_view rule) noexcept
{
    return rule == "estimated-birth" || rule == "estimated-birth-family";
}

void AssignVisible(std::string& cell, std::string_view text)
{
    cell = VisibleText(text);
}

} // namespace

// Writes all nine cells on every call, empty ones too, so a row reused from the finding before
// keeps nothing of it.
void FillFindingCells(const FamilyTree& tree, const Finding& finding, const FindingDateWriting& dates,
                      FindingCells& cells)
{
    // The names bind by position and must stand in the order of FindingColumns: a wrong count does
    // not compile, but two swapped names would go unnoticed.
    auto& [xref, name, rule, severity, line, message, earliest, latest, gedcom] = cells;
    // NoIndex is no place in People, so it is tested before the lookup.
    if (finding.Person == NoIndex) {
        xref.clear();
        name.clear();
    } else {
        const Person& person = tree.People[finding.Person];
        AssignVisible(xref, tree.Text(person.Xref));
        AssignVisible(name, NameAsRead(tree.Text(person.Name)));
    }
    rule = finding.Rule;
    severity = SeverityName(finding.Level);
    line = finding.Line == 0 ? std::string() : std::to_string(finding.Line);
    AssignVisible(message, finding.Message);
    // The pairs hold pointers, so one loop writes both cells in place. Each cell is cleared first
    // because the date text is appended; a missing date leaves it empty.
    for (const auto& [date, cell] :
         {std::pair{&finding.Earliest, &earliest}, std::pair{&finding.Latest, &latest}}) {
        cell->clear();
        if (*date) {
            AppendTextInForce(*cell, dates.Pattern,
                              DaySerialFromYmd((*date)->Year, (*date)->Month, (*date)->Day), dates.Settings,
                              dates.Calendar);
        }
    }
    gedcom = finding.Gedcom;
}

// The span looks into a constant table, so it stays valid as long as the program runs.
std::span<const RuleWords> RulesInWords() noexcept
{
    return Rules;
}

// For a rule not in the table the caller's own view comes back, so the result must not outlive the
// text passed in.
std::string_view RuleInWords(std::string_view rule) noexcept
{
    const auto found = std::ranges::find(Rules, rule, &RuleWords::Rule);
    return found == std::end(Rules) ? rule : found->Words;
}

// Only the last estimate kept is compared, so a person's findings must come together. Two in a row
// for person 7 leave one entry, the second; with person 8 between them, person 7 would be kept
// twice.
void CollectEstimate(const Finding& finding, std::vector<BirthEstimate>& estimates)
{
    // An estimate without a GEDCOM date or without a person has nothing to add to a copy.
    if (!IsEstimate(finding.Rule) || finding.Person == NoIndex || finding.Gedcom.empty()) {
        return;
    }
    BirthEstimate estimate{finding.Person, finding.Gedcom, "Estimated by Orvik Chronika: " + finding.Message};
    if (!estimates.empty() && estimates.back().Person == finding.Person) {
        estimates.back() = std::move(estimate);
    } else {
        estimates.push_back(std::move(estimate));
    }
}

} // namespace chronika::tree
