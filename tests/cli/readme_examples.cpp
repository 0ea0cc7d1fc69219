// SPDX-License-Identifier: GPL-3.0-or-later
#include "readme_examples.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "calc_process.h"

namespace chronika::testing {

namespace {

// Turns a README section into pairs of command and expected output, and runs such a command for
// comparison. ReadmeExamples collects the pairs; PrintedBy splits a command into words, runs it
// through RunCalc and joins standard output and standard error in that order, less the blanks at
// line ends.
std::string WithoutTrailingBlanks(const std::string& text)
{
    std::istringstream lines(text);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        // For a line of nothing but blanks the search gives npos, and npos + 1 wraps to 0, so the
        // whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        result += line + '\n';
    }
    return result;
}

// Words of a command line; "..." holds blanks.
std::vector<std::string> ShellWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Set by the quote itself, so that "" still yields an empty word.
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

} // namespace

std::vector<ReadmeExample> ReadmeExamples(const std::string& heading)
{
    std::ifstream file(CHRONIKA_SOURCE_DIR "/README.md");
    const std::string readme{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::size_t start = readme.find(heading);
    if (start == std::string::npos) {
        return {};
    }
    // In the last section no further heading is found; the length is then huge, and substr stops
    // at the end of the text.
    std::istringstream section(readme.substr(start, readme.find("\n## ", start + 1) - start));
    std::vector<ReadmeExample> examples;
    for (std::string line; std::getline(section, line);) {
        if (line.starts_with("    $ chronika-calc ")) {
            // 20 is the length of the prefix just matched, its last blank included.
            examples.push_back({line.substr(20), ""});
        } else if (line.starts_with("    ") && !examples.empty()) {
            examples.back().printed += line.substr(4) + '\n';
        } else if (!line.empty() && !examples.empty() && !examples.back().printed.empty()) {
            // Prose ends an example's output; a later block is no output.
            examples.push_back({});
        }
    }
    // Drops the empty entries that were pushed to catch indented blocks after prose.
    std::erase_if(examples, [](const ReadmeExample& example) { return example.command.empty(); });
    return examples;
}

std::string PrintedBy(const ReadmeExample& example)
{
    std::vector<std::string> arguments = ShellWords(example.command);
    for (std::string& argument : arguments) {
        if (argument.starts_with("data/")) argument = CHRONIKA_SOURCE_DIR "/" + argument;
    }
    const CalcRun run = RunCalc(arguments);
    return WithoutTrailingBlanks(run.out + run.err);
}

} // namespace chronika::testing
