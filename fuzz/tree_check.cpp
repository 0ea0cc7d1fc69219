// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the whole check: read as a tree (or refused as not
// GEDCOM), then checked under Gregorian and under Britain's changeover.
// Every finding names a person of the tree or none, a line of the file or
// none, and an estimate's days run forwards and within the calendar.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calendar/changeover_table.h"
#include "calendar/failure.h"
#include "tree/gedcom_reader.h"
#include "tree/tree_check.h"

namespace {

using namespace chronika;
using namespace chronika::tree;

void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

void CheckUnder(const FamilyTree& tree, const Changeover& calendar, std::size_t lines)
{
    CheckTree(tree, CheckOptions{.Calendar = &calendar}, [&](const Finding& finding) {
        Check(finding.Person == NoIndex || finding.Person < tree.People.size());
        Check(finding.Line <= lines);
        Check(!finding.Rule.empty());
        Check(finding.Earliest.has_value() == finding.Latest.has_value());
        if (finding.Earliest) {
            Check(*finding.Earliest <= *finding.Latest);
            Check(finding.Earliest->Year >= 1 && finding.Latest->Year <= 9999);
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FamilyTree tree;
    try {
        tree = ReadFamilyTreeBytes(bytes);
    } catch (const Failure&) {
        return 0;
    }
    // Lines end with LF, CR or CRLF, so the CRs and LFs together bound them.
    std::size_t lines = 1;
    for (const char c : bytes) {
        lines += c == '\n' || c == '\r' ? 1 : 0;
    }
    CheckUnder(tree, GregorianAlways, lines);
    CheckUnder(tree, *ChangeoverNamed("britain"), lines);
    return 0;
}
