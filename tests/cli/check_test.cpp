// SPDX-License-Identifier: GPL-3.0-or-later
// chronika-calc check end to end: the built program over small trees of
// our own and generated ones, its findings as CSV, its exit status and the
// annotated copy.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calc_process.h"

namespace chronika {
namespace {

using testing::CalcRun;
using testing::RunCalc;
using testing::TemporaryFile;

// The nine columns fix the cell numbers used below: 0 xref, 2 rule, 3 severity, 4 line, 6
// earliest, 7 latest, 8 gedcom.
constexpr const char* Header = "xref,name,rule,severity,line,message,earliest,latest,gedcom\n";

// Builds the arguments of one check run. Today is pinned so that results do not change with the
// day the tests run; the options in more follow the shared ones, and the file comes last.
std::vector<std::string> Check(const std::string& file, std::vector<std::string> more = {})
{
    std::vector<std::string> arguments{"check",      "--date-format", "dd/MM/yyyy",  "--today",
                                       "2025-06-15", "--pattern",     "dd mmm yyyyy"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    arguments.push_back(file);
    return arguments;
}

// The cells of one CSV line, quotes undone.
std::vector<std::string> Cells(const std::string& line)
{
    // Starting with one cell means that n commas outside quotes give n + 1 cells, and that an
    // empty line gives one empty cell.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // This case must come before the plain quote: a doubled quote inside quotes is one quote
        // of text, and taken singly the two would close and reopen the cell and be lost. "a ""b"""
        // becomes a "b".
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

// Each finding after the header: its cells.
std::vector<std::vector<std::string>> Findings(const std::string& out)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    std::string line;
    // Drops the header unread, so a test that cares about it compares it with Header itself. The
    // text is split at each line feed before Cells sees the quotes, so a finding has to keep to
    // one line.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        rows.push_back(Cells(line));
    }
    return rows;
}

// xref and rule of each finding of a severity.
std::set<std::pair<std::string, std::string>> Found(const std::string& out, const std::string& severity)
{
    std::set<std::pair<std::string, std::string>> found;
    for (const auto& cells : Findings(out)) {
        // The size is tested first so that cells[3] exists; a line without exactly nine cells is
        // passed over. As the result is a set, the same rule found twice for one person counts
        // once.
        if (cells.size() == 9 && cells[3] == severity) {
            found.emplace(cells[0], cells[2]);
        }
    }
    return found;
}

std::string FileText(const std::string& path)
{
    // Binary mode matters to the annotated copies, which are compared down to their carriage
    // returns and zero bytes.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::string Head = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n";

TEST(CheckTree, proves_a_death_before_the_birth_and_names_the_person_and_line)
{
    const TemporaryFile tree(Head
                             + "0 @I1@ INDI\n1 NAME John /Smith/\n1 BIRT\n2 DATE 12 MAR 1850\n"
                               "1 DEAT\n2 DATE 1849\n0 TRLR\n");
    const CalcRun run = RunCalc(Check(tree.Path()));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    ASSERT_TRUE(run.out.starts_with(Header)) << run.out;
    const auto rows = Findings(run.out);
    // An ASSERT, as the lines below index rows[0], which an empty result does not have.
    ASSERT_EQ(rows.size(), 1u) << run.out;
    EXPECT_EQ(rows[0].size(), 9u);
    EXPECT_EQ(rows[0][0], "I1");
    EXPECT_EQ(rows[0][1], "John Smith");
    EXPECT_EQ(rows[0][2], "death-before-birth");
    EXPECT_EQ(rows[0][3], "error");
    EXPECT_EQ(rows[0][4], "10") << "the DEAT's DATE line";
}

TEST(CheckTree, an_approximate_date_never_makes_an_error)
{
    // The tree of the test before with ABT as the one difference. A finding of a lower severity
    // would still pass; just an error, or the exit status 1 that goes with it, fails.
    const TemporaryFile tree(Head
                             + "0 @I1@ INDI\n1 NAME John /Smith/\n1 BIRT\n2 DATE 12 MAR 1850\n"
                               "1 DEAT\n2 DATE ABT 1849\n0 TRLR\n");
    const CalcRun run = RunCalc(Check(tree.Path()));
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Found(run.out, "error").empty()) << run.out;
}

TEST(CheckTree, estimates_a_birth_from_census_ages_with_its_days_and_gedcom_value)
{
    const TemporaryFile tree(Head
                             + "0 @I1@ INDI\n1 NAME Ann /Hall/\n"
                               "1 CENS\n2 DATE 30 MAR 1851\n2 AGE 45y\n"
                               "1 CENS\n2 DATE 7 APR 1861\n2 AGE 55y\n0 TRLR\n");
    const CalcRun run = RunCalc(Check(tree.Path()));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The estimate is looked for among the findings wherever it stands. Without this flag, a run
    // that gave no estimate would skip the checks in the loop and pass.
    bool estimated = false;
    for (const auto& cells : Findings(run.out)) {
        if (cells.size() == 9 && cells[2] == "estimated-birth") {
            estimated = true;
            EXPECT_EQ(cells[3], "info");
            // 45 on 30 Mar 1851 and 55 on 7 Apr 1861.
            EXPECT_EQ(cells[6], "08 Apr 1805");
            // Aged 45 on 30 Mar 1851 means born from 31 Mar 1805 to 30 Mar 1806; aged 55 on 7 Apr
            // 1861 means born from 8 Apr 1805 to 7 Apr 1806. The overlap takes its first day from
            // the second census and its last from the first.
            EXPECT_EQ(cells[7], "30 Mar 1806");
            EXPECT_EQ(cells[8], "BET 8 APR 1805 AND 30 MAR 1806");
        }
    }
    EXPECT_TRUE(estimated) << run.out;
}

TEST(CheckTree, a_file_that_is_not_gedcom_is_exit_2_with_a_message)
{
    // Plain CSV text that readable input could well contain, so the refusal has to come from the
    // content and not from a failure to open the file.
    const TemporaryFile notTree("mode,birth,event\nage,01/01/1900,01/01/1950\n");
    const CalcRun run = RunCalc(Check(notTree.Path()));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("GEDCOM"), std::string::npos) << run.err;
    // Here the file cannot be opened at all, and the message has to name the path that was asked
    // for.
    const CalcRun missing = RunCalc(Check("/nonexistent/tree.ged"));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("/nonexistent/tree.ged"), std::string::npos) << missing.err;
}

TEST(CheckTree, usage_errors_are_exit_2)
{
    const TemporaryFile tree(Head + "0 TRLR\n");
    // In turn: no file at all, an option named --gedcom, a word where an age belongs, and an empty
    // path for the copy.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"check"},
                                                      {"check", "--gedcom", tree.Path()},
                                                      {"check", "--mother-min-age", "x", tree.Path()},
                                                      {"check", "--annotate", "", tree.Path()}}) {
        const CalcRun run = RunCalc(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[1];
        EXPECT_NE(run.err.find("chronika-calc: "), std::string::npos) << run.err;
    }
}

TEST(CheckTree, a_threshold_option_moves_the_warning)
{
    // The mother is 50 at the birth: no warning at 55, one at 45.
    const TemporaryFile tree(Head
                             + "0 @I1@ INDI\n1 NAME Mary /Hall/\n1 BIRT\n2 DATE 1 JAN 1800\n"
                               "0 @I2@ INDI\n1 NAME Ann /Hall/\n1 BIRT\n2 DATE 1 JUN 1850\n"
                               "0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I2@\n0 TRLR\n");
    EXPECT_TRUE(Found(RunCalc(Check(tree.Path())).out, "warning").empty());
    // The same tree with the limit lowered below the mother's age of 50, so the option alone makes
    // the difference.
    const auto found = Found(RunCalc(Check(tree.Path(), {"--mother-max-age", "45"})).out, "warning");
    EXPECT_EQ(found.size(), 1u);
    // Either the child's or the mother's record may carry the warning, but exactly one of them
    // must.
    EXPECT_EQ(found.count({"I2", "mother-too-old"}) + found.count({"I1", "mother-too-old"}), 1u);
}

TEST(CheckTree, summary_counts_each_rule_on_standard_error)
{
    // The first person has a death before the birth, the second only a burial before it. Both are
    // expected under the same rule, which is why the count is 2.
    const TemporaryFile tree(Head
                             + "0 @I1@ INDI\n1 BIRT\n2 DATE 12 MAR 1850\n1 DEAT\n2 DATE 1849\n"
                               "0 @I2@ INDI\n1 BIRT\n2 DATE 12 MAR 1850\n1 BURI\n2 DATE 1848\n0 TRLR\n");
    const CalcRun run = RunCalc(Check(tree.Path(), {"--summary"}));
    // Compares the whole of standard error, so an extra line there fails the test too.
    EXPECT_EQ(run.err, "death-before-birth: 2\n");
}

// The copy is the file byte for byte with the estimated birth added after
// the person's record, in the file's own line breaks and encoding.
TEST(AnnotatedTree, adds_the_estimate_and_changes_nothing_else)
{
    // Ends with the last line of Ann's record, so the estimate belongs exactly between before and
    // after. The uneven blanks in the note would show a copy that was put together again from
    // parsed values.
    const std::string before =
        "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
        "0 @I1@ INDI\r\n1 NAME Ann /Hall/\r\n1 CENS\r\n2 DATE 30 MAR 1851\r\n2 AGE 45y\r\n"
        "1 NOTE Free  text,  kept   as it is\r\n";
    // Bob has a recorded birth, so his record must come through with nothing added.
    const std::string after = "0 @I2@ INDI\r\n1 NAME Bob /Hall/\r\n1 BIRT\r\n2 DATE 1 JAN 1800\r\n0 TRLR\r\n";
    const TemporaryFile tree(before + after);
    // The copy lies in the tree's own temporary folder, so it is also removed when an ASSERT
    // leaves the test early.
    const std::string out = tree.Path() + ".annotated.ged";
    const CalcRun run = RunCalc(Check(tree.Path(), {"--annotate", out}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string copy = FileText(out);
    ASSERT_TRUE(copy.starts_with(before)) << copy;
    ASSERT_TRUE(copy.ends_with(after)) << copy;
    // What is left between the two known parts. Both ASSERTs above must hold first, or the length
    // would be counted from a copy that lacks one of them.
    const std::string added = copy.substr(before.size(), copy.size() - before.size() - after.size());
    // One census bounds both ends: somebody born on 30 Mar 1805 would have turned 46 that day, and
    // somebody born on 31 Mar 1806 would still be 44.
    EXPECT_TRUE(added.starts_with("1 BIRT\r\n2 DATE BET 31 MAR 1805 AND 30 MAR 1806\r\n2 NOTE ")) << added;
    EXPECT_TRUE(added.ends_with("\r\n")) << added;
    // The first line feed of the added text must directly follow a carriage return, as in the file
    // around it.
    EXPECT_EQ(added.find('\n'), added.find("\r\n") + 1);
    std::remove(out.c_str());
}

TEST(AnnotatedTree, gedcom_7_puts_the_note_in_a_phrase_of_the_date)
{
    const TemporaryFile tree(
        "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 CENS\n2 DATE 30 MAR 1851\n2 AGE 45y\n0 TRLR\n");
    const std::string out = tree.Path() + ".7.ged";
    ASSERT_EQ(RunCalc(Check(tree.Path(), {"--annotate", out})).exitCode, 0);
    const std::string copy = FileText(out);
    // The text searched for begins with the last line the person already had, which pins the place
    // of the addition as well as its form: a PHRASE one level below DATE instead of a NOTE beside
    // it.
    EXPECT_NE(copy.find("2 AGE 45y\n1 BIRT\n2 DATE BET 31 MAR 1805 AND 30 MAR 1806\n3 PHRASE "),
              std::string::npos)
        << copy;
    std::remove(out.c_str());
}

TEST(AnnotatedTree, utf16_files_get_utf16_lines)
{
    const std::string text = "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UNICODE\r\n"
                             "0 @I1@ INDI\r\n1 CENS\r\n2 DATE 30 MAR 1851\r\n2 AGE 45y\r\n0 TRLR\r\n";
    // FF FE is the little-endian byte order mark. Each character of the text is ASCII, so its
    // UTF-16 unit is the same byte followed by a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (const char c : text) {
        utf16 += c;
        utf16 += '\0';
    }
    const TemporaryFile tree(utf16);
    const std::string out = tree.Path() + ".16.ged";
    ASSERT_EQ(RunCalc(Check(tree.Path(), {"--annotate", out})).exitCode, 0);
    const std::string copy = FileText(out);
    std::string added;
    // Covers the seam between the old last line and the first added one, so an addition written in
    // single bytes would not be found.
    for (const char c : std::string("2 AGE 45y\r\n1 BIRT\r\n")) {
        added += c;
        added += '\0';
    }
    EXPECT_NE(copy.find(added), std::string::npos);
    // Eighteen bytes are nine UTF-16 units: the eight of the trailer line with its CR LF, and the
    // line feed before it.
    EXPECT_TRUE(copy.starts_with(utf16.substr(0, utf16.size() - 18))) << "all before the trailer kept";
    std::remove(out.c_str());
}

TEST(AnnotatedTree, never_writes_over_the_tree_read)
{
    const std::string text = Head + "0 @I1@ INDI\n1 CENS\n2 DATE 30 MAR 1851\n2 AGE 45y\n0 TRLR\n";
    const TemporaryFile tree(text);
    const CalcRun run = RunCalc(Check(tree.Path(), {"--annotate", tree.Path()}));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--annotate"), std::string::npos) << run.err;
    // The refusal has to come before the output is opened for writing, since opening it could
    // already have emptied the tree.
    EXPECT_EQ(FileText(tree.Path()), text);
}

// Gramps' example tree: a real export, read and checked whole. Its one
// finding is Edwin Michael Smith's "AGE 23", which has no unit.
TEST(RealTree, gramps_sample_has_no_date_fault_and_one_age_without_its_unit)
{
    // The path starts from the source folder given at build time, so the test does not depend on
    // the folder it is run from.
    const CalcRun run = RunCalc(Check(std::string(CHRONIKA_SOURCE_DIR) + "/tests/tree/data/sample.ged"));
    // A finding alone does not raise the exit status: there is one here, and the run still ends
    // with 0.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto rows = Findings(run.out);
    ASSERT_EQ(rows.size(), 1u) << run.out;
    EXPECT_EQ(rows[0][0], "I37");
    EXPECT_EQ(rows[0][1], "Edwin Michael Smith");
    EXPECT_EQ(rows[0][2], "age-without-unit");
    EXPECT_EQ(rows[0][4], "542");
}

// A generated tree: every planted fault is found with its person, and the
// clean tree of the same seed gives no error and no warning.
TEST(GeneratedTree, every_planted_fault_is_found_and_a_clean_tree_gives_none)
{
    // Made empty just to get a folder and a path: the generator writes its list of planted faults
    // over this file, and both trees are placed beside it.
    const TemporaryFile planted("");
    const std::string generator = std::string(CHRONIKA_SOURCE_DIR) + "/bench/tree/generate-tree";
    const std::string faulty = planted.Path() + ".faulty.ged";
    const std::string clean = planted.Path() + ".clean.ged";
    // An ASSERT, because a generator that fails leaves no tree to check. Zero means that the
    // command ran and ended with status 0.
    ASSERT_EQ(std::system(
                  (generator + " --people 4000 --seed 5 --planted " + planted.Path() + " " + faulty).c_str()),
              0);
    ASSERT_EQ(std::system((generator + " --people 4000 --seed 5 --clean " + clean).c_str()), 0);

    const CalcRun faultyRun = RunCalc(Check(faulty));
    EXPECT_EQ(faultyRun.exitCode, 1) << faultyRun.err;
    // Unlike Found, this keeps findings of every severity, so a planted fault counts as found
    // whether it is reported as an error or as something milder.
    std::set<std::pair<std::string, std::string>> found;
    for (const auto& cells : Findings(faultyRun.out)) {
        if (cells.size() == 9)
            found.emplace(cells[0], cells[2]);
    }
    std::istringstream listing(FileText(planted.Path()));
    std::string line;
    // The listing opens with a header line; after it each line gives the person's xref and the
    // rule expected.
    std::getline(listing, line);
    std::size_t count = 0;
    while (std::getline(listing, line)) {
        const auto cells = Cells(line);
        ++count;
        // Checked in one direction: each planted fault must be reported, while further findings in
        // the faulty tree do not fail the test.
        EXPECT_TRUE(found.count({cells[0], cells[1]})) << cells[0] << " " << cells[1];
    }
    // With an empty or nearly empty listing the loop above would pass having proved little.
    EXPECT_GT(count, 20u);

    const CalcRun cleanRun = RunCalc(Check(clean));
    EXPECT_EQ(cleanRun.exitCode, 0) << cleanRun.err;
    // The message is cut to 2000 characters, as the findings of 4000 people could flood the log.
    EXPECT_TRUE(Found(cleanRun.out, "error").empty()) << cleanRun.out.substr(0, 2000);
    EXPECT_TRUE(Found(cleanRun.out, "warning").empty()) << cleanRun.out.substr(0, 2000);
    std::remove(faulty.c_str());
    std::remove(clean.c_str());
}

} // namespace
} // namespace chronika
