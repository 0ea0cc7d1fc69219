// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/tree_check.h"

#include "tree/birth_estimate.h"
#include "tree/check_context.h"
#include "tree/family_checks.h"
#include "tree/person_checks.h"

namespace chronika::tree {

void CheckTree(const FamilyTree& tree, const CheckOptions& options,
               const std::function<void(const Finding&)>& report)
{
    for (const TreeNotice& notice : tree.Notices) {
        Finding finding;
        finding.Rule = "notice";
        finding.Level = Severity::Notice;
        finding.Line = notice.Line;
        finding.Message = notice.Message;
        report(finding);
    }
    // Every date read once, every person's birth and death found once; the
    // people are then checked one by one in the file's order, and last the
    // dates of families with no spouse to answer for them.
    const CheckContext context(tree, options, report);
    const std::vector<SiblingsClose> siblings = SiblingsTooClose(context);
    auto nextSiblings = siblings.begin();
    PersonScratch scratch;
    for (PersonIndex person = 0; person < tree.People.size(); ++person) {
        CheckRecordsRead(context, person);
        CheckPersonDates(context, person, scratch);
        CheckAgainstParents(context, person);
        CheckMarriageAges(context, person);
        for (; nextSiblings != siblings.end() && nextSiblings->Later == person; ++nextSiblings) {
            ReportSiblingsClose(context, *nextSiblings);
        }
        EstimateBirth(context, person, scratch);
    }
    for (const Family& family : tree.Families)
        CheckUnheadedFamilyRead(context, family);
}

} // namespace chronika::tree
