// SPDX-License-Identifier: GPL-3.0-or-later
// A tree's repeated dates and ages are kept once and read once: the memo
// behind it never takes one text for another, a repeat is kept as it was
// written (continued, escaped, with blanks, in another character set), a
// tree of look-alike dates reads each as it would alone, and people of
// repeated ages are found at fault as each would be alone.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "calendar/changeover_table.h"
#include "tests/tree/gedcom_text.h"
#include "tree/gedcom_reader.h"
#include "tree/short_text_memo.h"
#include "tree/tree_check.h"
#include "tree/tree_dates.h"

namespace chronika::tree {
namespace {

// Texts over two letters and of every length near the memo's limit, many
// alike in their first and last bytes, through a memo of few slots:
// whatever was put out, a text found is the text remembered.
TEST(ShortTextMemo, finds_only_the_very_text_remembered)
{
    std::mt19937 random(7);
    std::vector<std::string> texts;
    for (int i = 0; i < 20000; ++i) {
        std::string text(random() % 20, 'A');
        for (char& c : text)
            c = random() % 2 == 0 ? 'A' : 'B';
        texts.push_back(text);
    }
    ShortTextMemo<int> memo(0);
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        if (const int* earlier = memo.Find(texts[i])) {
            ASSERT_EQ(texts[*earlier], texts[i]) << "text " << i;
            continue;
        }
        memo.Remember(texts[i], i);
        const int* found = memo.Find(texts[i]);
        if (texts[i].empty() || texts[i].size() > ShortTextMemo<int>::MaxBytes) {
            EXPECT_EQ(found, nullptr) << texts[i];
        } else {
            ASSERT_NE(found, nullptr) << texts[i];
            EXPECT_EQ(*found, i);
        }
    }
}

// The same first line again and again, each time continued, escaped or
// ended otherwise: each event keeps the text its own lines make, and each
// byte that is no character is told on its own line.
TEST(RepeatedTexts, are_kept_as_their_own_lines_write_them)
{
    struct Case {
        std::vector<std::string> Lines; // an event's DATE line and what follows it
        std::string Kept;
    };
    const std::vector<Case> cases{
        {{"2 DATE 30 MAR 1851"}, "30 MAR 1851"},
        {{"2 DATE 30 MAR 1851", "3 CONC 2"}, "30 MAR 18512"},
        {{"2 DATE 30 MAR 1851"}, "30 MAR 1851"},
        {{"2 DATE 30 MAR 1851", "3 CONT x"}, "30 MAR 1851 x"},
        {{"2 DATE 30 MAR 1851 "}, "30 MAR 1851"},
        {{"2 DATE 30 MAR 1851 ", "3 CONC x"}, "30 MAR 1851 x"},
        {{"2 DATE (a@@b)"}, "(a@b)"},
        {{"2 DATE (a@@b)"}, "(a@b)"},
        {{"2 DATE (a@@b)", "3 CONC c"}, "(a@b)c"},
        {{"2 DATE (caf\xE9)"}, "(caf\xEF\xBF\xBD)"},
        {{"2 DATE (caf\xE9)"}, "(caf\xEF\xBF\xBD)"},
        {{"2 AGE 10y"}, "10y"},
        {{"2 AGE 10y", "3 CONC  3m"}, "10y 3m"},
        {{"2 AGE 10y"}, "10y"},
    };
    std::string file = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n";
    int badLines = 0;
    int line = 3;
    std::vector<int> badAt;
    for (const Case& c : cases) {
        file += "1 EVEN\n";
        ++line;
        for (const std::string& text : c.Lines) {
            file += text + "\n";
            ++line;
            if (text.find('\xE9') != std::string::npos) {
                ++badLines;
                badAt.push_back(line);
            }
        }
    }
    const FamilyTree tree = ReadFamilyTreeBytes(file);
    ASSERT_EQ(tree.Events.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TreeEvent& event = tree.Events[i];
        const std::string_view kept = tree.Text(event.Date.IsEmpty() ? event.Age : event.Date);
        EXPECT_EQ(kept, cases[i].Kept) << "event " << i;
    }
    std::vector<int> noticed;
    for (const TreeNotice& notice : tree.Notices)
        noticed.push_back(static_cast<int>(notice.Line));
    EXPECT_EQ(noticed, badAt);
    EXPECT_EQ(badLines, 2);
}

// Dates alike but for one byte, each several times and in turn with a day
// that never was: every event's text is as written, and its days are those
// of the same text in a tree of its own.
TEST(RepeatedDates, each_event_keeps_its_own_text_and_days)
{
    const std::vector<std::string> dates{"1 JAN 1850",  "1 JAN 1851",        "11 JAN 1850",
                                         "1 JUN 1850",  "30 FEB 1800",       "ABT 1850",
                                         "ABT 1851",    "BET 1850 AND 1851", "BET 1850 AND 1852",
                                         "30 MAR 1851", "30 MAR 1815",       "5 SEP 1752",
                                         "5 SEP 1753",  "1 MAR 1731/32",     "1 MAR 1731/33",
                                         "1850",        "(before 1850)",     "@#DHEBREW@ 1 TSH 5610",
                                         "31 DEC 9999", "12 AUG 1777"};
    std::vector<std::string> lines{"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI"};
    std::vector<std::string> written;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t d = 0; d < dates.size(); ++d) {
            const std::string& date = dates[(d * (round + 1)) % dates.size()];
            lines.push_back("1 EVEN");
            // Once as two lines: the same text when joined.
            if (round == 1 && date.size() > 4) {
                lines.push_back("2 DATE " + date.substr(0, 3));
                lines.push_back("3 CONC " + date.substr(3));
            } else {
                lines.push_back("2 DATE " + date);
            }
            written.push_back(date);
        }
    }
    lines.push_back("0 TRLR");
    std::string file;
    for (const std::string& line : lines)
        file += line + "\n";
    const FamilyTree tree = ReadFamilyTreeBytes(file);
    ASSERT_EQ(tree.Events.size(), written.size());
    const Changeover& britain = *ChangeoverNamed("britain");
    const TreeDates days(tree, britain);
    for (std::size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(written[i]);
        EXPECT_EQ(tree.Text(tree.Events[i].Date), written[i]);
        const FamilyTree alone =
            ReadFamilyTreeBytes(testing::Gedcom({"0 HEAD", "0 @I1@ INDI", "1 EVEN", "2 DATE " + written[i]}));
        const TreeDates aloneDays(alone, britain);
        const EventDays& got = days.Of(static_cast<std::uint32_t>(i));
        const EventDays& want = aloneDays.Of(0);
        EXPECT_EQ(got.Status, want.Status);
        EXPECT_EQ(got.First, want.First);
        EXPECT_EQ(got.Last, want.Last);
        EXPECT_EQ(got.Approximate, want.Approximate);
        EXPECT_EQ(got.DualNotNeeded, want.DualNotNeeded);
        EXPECT_EQ(days.Refusal(static_cast<std::uint32_t>(i)), aloneDays.Refusal(0));
    }
}

// Each finding as "k: rule line message", k the person's place in the
// file (each of six lines, after the header), its lines, also those in
// the message, as if the person stood alone.
std::vector<std::string> FindingsByPerson(const std::string& file, int firstPerson)
{
    constexpr int LinesEach = 6;
    const std::regex lineNumber("line ([0-9]+)");
    std::vector<std::string> out;
    CheckTree(ReadFamilyTreeBytes(file), CheckOptions{}, [&](const Finding& finding) {
        const int k = (static_cast<int>(finding.Line) - 2) / LinesEach;
        const int shift = k * LinesEach;
        std::string text = std::to_string(firstPerson + k) + ": " + std::string(finding.Rule) + " "
                           + std::to_string(static_cast<int>(finding.Line) - shift) + " ";
        std::size_t copied = 0;
        for (auto at = std::sregex_iterator(finding.Message.begin(), finding.Message.end(), lineNumber);
             at != std::sregex_iterator(); ++at) {
            const auto number = static_cast<std::size_t>(at->position(1));
            text += finding.Message.substr(copied, number - copied);
            text += std::to_string(std::stoi((*at)[1]) - shift);
            copied = number + static_cast<std::size_t>(at->length(1));
        }
        out.push_back(text + finding.Message.substr(copied));
    });
    return out;
}

// People of a few census days, ages and births: every person's findings in
// the whole tree are those of a tree of that person alone.
TEST(RepeatedAges, give_each_person_the_findings_they_would_have_alone)
{
    const std::vector<std::string> censuses{"30 MAR 1851", "6 JUN 1841", "ABT 1851", "BET 1850 AND 1852"};
    const std::vector<std::string> ages{"10y", "11y", "10y 3m", "45",  "< 1y", "> 9y",  "INFANT",
                                        "0y",  "abc", "3m",     "10d", "2w",   "CHILD", "STILLBORN"};
    const std::vector<std::string> births{"1 JAN 1840", "1 JUN 1841", "ABT 1830", "1851", "31 MAR 1840"};
    std::mt19937 random(3);
    std::string whole = "0 HEAD\n";
    std::vector<std::string> expected;
    for (int k = 0; k < 400; ++k) {
        const std::string person = "0 @I" + std::to_string(k) + "@ INDI\n1 BIRT\n2 DATE "
                                   + births[random() % births.size()] + "\n1 CENS\n2 DATE "
                                   + censuses[random() % censuses.size()] + "\n2 AGE "
                                   + ages[random() % ages.size()] + "\n";
        whole += person;
        for (std::string& finding : FindingsByPerson("0 HEAD\n" + person, k))
            expected.push_back(std::move(finding));
    }
    ASSERT_GT(expected.size(), 100U);
    EXPECT_EQ(FindingsByPerson(whole, 0), expected);
}

} // namespace
} // namespace chronika::tree
