// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/check_runner.h"

#include <algorithm>

#include "calc/date_text_in_force.h"
#include "calendar/failure.h"
#include "tree/person_name.h"

namespace chronika {

namespace {

constexpr std::string_view Header[] = {"xref", "name", "rule", "severity", "line",
                                       "message", "earliest", "latest", "gedcom"};

bool IsEstimate(std::string_view rule) noexcept
{
    return rule == "estimated-birth" || rule == "estimated-birth-family";
}

} // namespace

CheckRunner::CheckRunner(const CalcDefaults& defaults, const tree::CheckThresholds& thresholds)
    : defaults_(defaults), options_{.Calendar = defaults.Calendar.InForce, .Thresholds = thresholds}
{
}

void CheckRunner::AppendDate(const Ymd& date)
{
    AppendTextInForce(text_, defaults_.Pattern, DaySerialFromYmd(date.Year, date.Month, date.Day),
                      defaults_.Settings, defaults_.Calendar);
}

void CheckRunner::WriteFinding(const tree::FamilyTree& tree, const tree::Finding& finding, CsvWriter& writer)
{
    if (finding.Person == tree::NoIndex) {
        writer.Field({});
        writer.Field({});
    } else {
        const tree::Person& person = tree.People[finding.Person];
        writer.Field(VisibleText(tree.Text(person.Xref)));
        writer.Field(VisibleText(tree::NameAsRead(tree.Text(person.Name))));
    }
    writer.Field(finding.Rule);
    writer.Field(tree::SeverityName(finding.Level));
    writer.Field(finding.Line == 0 ? std::string() : std::to_string(finding.Line));
    writer.Field(VisibleText(finding.Message));
    for (const auto& date : {finding.Earliest, finding.Latest}) {
        text_.clear();
        if (date) {
            AppendDate(*date);
        }
        writer.Field(text_);
    }
    writer.Field(finding.Gedcom);
    writer.EndRecord();
}

CheckRunner::Totals CheckRunner::Run(const tree::FamilyTree& tree, CsvWriter& writer,
                                     std::vector<tree::BirthEstimate>* estimates)
{
    for (const std::string_view name : Header) {
        writer.Field(name);
    }
    writer.EndRecord();
    Totals totals;
    tree::CheckTree(tree, options_, [&](const tree::Finding& finding) {
        WriteFinding(tree, finding, writer);
        totals.Errors += finding.Level == tree::Severity::Error ? 1 : 0;
        const auto counted = std::find_if(totals.ByRule.begin(), totals.ByRule.end(),
                                          [&](const auto& entry) { return entry.first == finding.Rule; });
        if (counted == totals.ByRule.end()) {
            totals.ByRule.emplace_back(finding.Rule, 1);
        } else {
            ++counted->second;
        }
        if (estimates != nullptr && IsEstimate(finding.Rule) && finding.Person != tree::NoIndex
            && !finding.Gedcom.empty()) {
            // The family's narrowing comes after the person's own range and
            // takes its place.
            tree::BirthEstimate estimate{finding.Person, finding.Gedcom,
                                         "Estimated by Orvik Chronika: " + finding.Message};
            if (!estimates->empty() && estimates->back().Person == finding.Person) {
                estimates->back() = std::move(estimate);
            } else {
                estimates->push_back(std::move(estimate));
            }
        }
    });
    return totals;
}

} // namespace chronika
