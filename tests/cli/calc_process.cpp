// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace chronika::testing {

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    // Bytes come back as written, with no line break changed; a file that cannot be opened gives
    // an empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

TemporaryFile::TemporaryFile(const std::string& contents)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "chronika-calc-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so pattern names the real folder
    // only after this call.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    folder_ = pattern;
    path_ = folder_ + "/register.csv";
    // The unnamed stream closes at the end of this statement, so the contents are written out
    // before a child opens the path.
    std::ofstream(path_, std::ios::binary) << contents;
}

TemporaryFile::~TemporaryFile()
{
    std::error_code ignored;
    // Whatever was put beside the file goes too, such as RunCalc's .out and .err. The error_code
    // form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
}

CalcRun RunCalc(const std::vector<std::string>& arguments, const std::string& input,
                const std::string& outputPath)
{
    const TemporaryFile in(input);
    const std::string out = outputPath.empty() ? in.Path() + ".out" : outputPath;
    const std::string err = in.Path() + ".err";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.Path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<char*> argv{const_cast<char*>(CHRONIKA_CALC_PATH)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    char locale[] = "LC_ALL=C";
    // The child inherits nothing else from the environment of the tests, not even PATH.
    char* envp[] = {locale, nullptr};

    pid_t child = 0;
    const int spawned = posix_spawn(&child, CHRONIKA_CALC_PATH, &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " CHRONIKA_CALC_PATH);
    }
    int status = 0;
    // The captured files are read only once the child has ended and they are complete.
    waitpid(child, &status, 0);

    CalcRun run;
    // -1 marks a child ended by a signal; a real exit status is never negative.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = outputPath.empty() ? ReadFile(out) : std::string();
    run.err = ReadFile(err);
    return run;
}

std::vector<std::string> Fixed(std::vector<std::string> more)
{
    std::vector<std::string> arguments{"--date-format", "dd/MM/yyyy", "--today", "2025-06-15"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

} // namespace chronika::testing
