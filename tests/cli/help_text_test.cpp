// SPDX-License-Identifier: GPL-3.0-or-later
// What --help and the man page say is read is what the batch reads, and the
// two list the same options.
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "calc_process.h"

namespace chronika {
namespace {

using testing::CalcRun;
using testing::Fixed;
using testing::RunCalc;

std::string HelpText()
{
    return RunCalc({"--help"}).out;
}

// The man page with its escaped hyphens as hyphens.
std::string ManPage()
{
    std::ifstream file(CHRONIKA_SOURCE_DIR "/packaging/chronika-calc.1");
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// The long options named at the start of a line from `from` to `to`.
std::set<std::string> OptionsBetween(const std::string& text, const std::string& from, const std::string& to,
                                     const std::regex& line)
{
    const std::size_t begin = text.find(from);
    const std::size_t end = text.find(to, begin);
    std::set<std::string> names;
    const std::string part = text.substr(begin, end - begin);
    for (auto match = std::sregex_iterator(part.begin(), part.end(), line); match != std::sregex_iterator();
         ++match) {
        names.insert((*match)[1]);
    }
    return names;
}

TEST(HelpText, help_and_man_page_list_the_same_options)
{
    const std::set<std::string> help =
        OptionsBetween(HelpText(), "\nOptions:\n", "\n\n", std::regex(R"(\n  (?:-h, )?--([a-z-]+))"));
    const std::set<std::string> man = OptionsBetween(ManPage(), ".SH OPTIONS", ".SH EXIT",
                                                     std::regex(R"(\n\.B[IR]? (?:-h ", " )?--([a-z-]+))"));
    EXPECT_GT(help.size(), 10U);
    EXPECT_EQ(help, man);
}

TEST(HelpText, every_hexadecimal_age_form_named_is_read)
{
    const std::string help = HelpText();
    const std::string man = ManPage();
    for (const std::string form : {"$1F", "x1f", "X1F", "0x1F", "0X1F"}) {
        EXPECT_NE(help.find("\"" + form + "\""), std::string::npos) << form;
        EXPECT_NE(man.find(form), std::string::npos) << form;
        const CalcRun run = RunCalc(Fixed({"event", "01/01/1900", form, "0", "0"}));
        EXPECT_EQ(run.out, "01/01/1931\n") << form;
    }
}

} // namespace
} // namespace chronika
