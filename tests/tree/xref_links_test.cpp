// SPDX-License-Identifier: GPL-3.0-or-later
// Links go to the record whose xref is the very text linked: numbered xrefs
// ("I1"), their other spellings ("I01"), other prefixes, numbers far
// beyond the records and xrefs named twice, against a brute-force search.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tree/gedcom_reader.h"

namespace chronika::tree {
namespace {

std::string RandomXref(std::mt19937& random)
{
    static const std::vector<std::string> prefixes{"I", "I", "I", "I0", "X", "", "P-"};
    std::string xref = prefixes[random() % prefixes.size()];
    const int digits = static_cast<int>(random() % 4);
    for (int i = 0; i < digits; ++i)
        xref += static_cast<char>('0' + random() % 10);
    if (random() % 50 == 0)
        xref += "99999999999"; // far beyond the records
    if (random() % 30 == 0)
        xref += "A"; // no number at its end
    return xref.empty() ? "Z" : xref;
}

TEST(XrefLinks, go_to_the_first_record_with_the_very_text_linked)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        std::vector<std::string> people(200 + random() % 200);
        for (std::string& xref : people)
            xref = RandomXref(random);
        std::vector<std::string> husbands(300);
        for (std::string& xref : husbands)
            xref = random() % 4 == 0 ? RandomXref(random) : people[random() % people.size()];

        std::string file = "0 HEAD\n1 CHAR UTF-8\n";
        for (const std::string& xref : people)
            file += "0 @" + xref + "@ INDI\n";
        for (std::size_t f = 0; f < husbands.size(); ++f)
            file += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @" + husbands[f] + "@\n";
        const FamilyTree tree = ReadFamilyTreeBytes(file);

        ASSERT_EQ(tree.People.size(), people.size());
        ASSERT_EQ(tree.Families.size(), husbands.size());
        for (std::size_t f = 0; f < husbands.size(); ++f) {
            PersonIndex first = NoIndex;
            for (std::size_t p = 0; p < people.size() && first == NoIndex; ++p) {
                if (people[p] == husbands[f])
                    first = static_cast<PersonIndex>(p);
            }
            ASSERT_EQ(tree.Families[f].Husband, first) << "seed " << seed << ", HUSB @" << husbands[f] << "@";
        }
    }
}

} // namespace
} // namespace chronika::tree
