// SPDX-License-Identifier: GPL-3.0-or-later
// chronika-calc: the three calculations from the command line, for one
// question or a whole register in CSV.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc/csv_writer.h"
#include "calendar/failure.h"
#include "cli/batch_runner.h"
#include "cli/check_command.h"
#include "cli/check_runner.h"
#include "cli/command_line.h"
#include "cli/csv_reader.h"
#include "cli/input_encoding.h"
#include "cli/one_shot.h"
#include "cli/progress_line.h"
#include "cli/range_command.h"
#include "cli/range_runner.h"
#include "settings/atomic_save.h"
#include "tree/annotated_copy.h"
#include "tree/gedcom_reader.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace chronika;

// Standard output refused a write (disk full, closed pipe).
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string SystemError()
{
    return std::strerror(errno);
}

void WriteOut(std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        throw OutputError("cannot write the output: " + SystemError());
    }
}

void FlushOut()
{
    if (std::fflush(stdout) != 0) {
        throw OutputError("cannot write the output: " + SystemError());
    }
}

// Runs run(reader, writer, progress) over the input file (or standard
// input) onto standard output, in the command line's delimiter (0: the
// reader finds it on the header line) and cells; the exit status counts
// its failed records.
template <typename Run>
int RunOverInput(const CommandLine& commandLine, Run run)
{
    const std::vector<std::string>& operands = commandLine.Operands;
    const bool fromStdin = operands.empty() || operands[0] == "-";
    const std::string name = fromStdin ? "standard input" : operands[0];
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(nullptr, &std::fclose);
    if (!fromStdin) {
        opened.reset(std::fopen(name.c_str(), "rb"));
        if (!opened) {
            std::fprintf(stderr, "chronika-calc: cannot open '%s': %s\n", VisibleText(name).c_str(),
                         SystemError().c_str());
            return 2;
        }
    }
    std::FILE* const file = fromStdin ? stdin : opened.get();
    // The writer hands over whole blocks: a second buffer would only copy
    // the tail of each and write it in a call of its own.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // The file's own bytes read, for the share of it shown (the reader's
    // bytes are those after a conversion from UTF-16).
    std::uint64_t fileBytesRead = 0;
    CsvReader reader(Utf8Input([file, &fileBytesRead](char* buffer, std::size_t capacity) {
                         const std::size_t read = std::fread(buffer, 1, capacity, file);
                         if (read == 0 && std::ferror(file)) {
                             throw Failure("cannot read: " + SystemError());
                         }
                         fileBytesRead += read;
                         return read;
                     }),
                     CsvReader::DefaultMaxRecordBytes, commandLine.Delimiter);
    CsvWriter writer(&WriteOut);
    writer.SetSafeCells(commandLine.SafeCells);
    // Progress only for a person watching: never into a file or a pipe.
    std::optional<ProgressLine> progress;
    BatchRunner::Progress report;
    if (isatty(fileno(stderr)) == 1) {
        struct stat status {};
        const bool sized = fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
        progress.emplace(stderr, sized ? static_cast<std::uint64_t>(status.st_size) : 0);
        report = [&progress, &fileBytesRead](std::uint64_t rows) { progress->Update(rows, fileBytesRead); };
    }
    try {
        const auto totals = run(reader, writer, report);
        if (progress) {
            progress->Clear();
        }
        writer.Flush();
        FlushOut();
        return totals.Failed == 0 ? 0 : 1;
    } catch (const Failure& failure) {
        // The records before the fault are calculated: keep them, then say
        // where reading stopped, also when the output no longer takes them.
        if (progress) {
            progress->Clear();
        }
        std::string outputFailure;
        try {
            writer.Flush();
            FlushOut();
        } catch (const OutputError& error) {
            outputFailure = error.what();
        }
        std::fprintf(stderr, "chronika-calc: %s: %s\n", VisibleText(name).c_str(),
                     VisibleText(failure.what()).c_str());
        if (!outputFailure.empty())
            std::fprintf(stderr, "chronika-calc: %s\n", outputFailure.c_str());
        return 2;
    }
}

int RunBatch(const CommandLine& commandLine, const CalcDefaults& defaults)
{
    BatchRunner runner(defaults,
                       {.Layout = commandLine.ResultsOnly ? ResultLayout::ResultsOnly : ResultLayout::Full,
                        .Style = {.Gedcom = commandLine.Gedcom,
                                  .Edition = commandLine.Gedcom7 ? GedcomEdition::V7 : GedcomEdition::V551}});
    return RunOverInput(commandLine,
                        [&](CsvReader& reader, CsvWriter& writer, const BatchRunner::Progress& report) {
                            return runner.Run(reader, writer, report);
                        });
}

// chronika-calc range ...: birth ranges from recorded ages.
int RunRange(const std::vector<std::string_view>& arguments)
{
    const RangeCommandLine commandLine = ParseRangeCommandLine(arguments);
    if (commandLine.Common.Help) {
        WriteOut(RangeHelpText());
        FlushOut();
        return 0;
    }
    const CalcDefaults defaults = DefaultsFrom(commandLine.Common);
    RangeRunner runner(defaults, commandLine.Rule, commandLine.Tolerance);
    return RunOverInput(commandLine.Common,
                        [&](CsvReader& reader, CsvWriter& writer, const BatchRunner::Progress&) {
                            return runner.Run(reader, writer);
                        });
}

// The whole file, for the annotated copy.
std::string FileBytes(const std::string& name)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"), &std::fclose);
    if (!file) {
        throw Failure("cannot open: " + SystemError());
    }
    std::string bytes;
    char buffer[1 << 16];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, read);
    }
    if (std::ferror(file.get())) {
        throw Failure("cannot read: " + SystemError());
    }
    return bytes;
}

// True when the two names are one file (a link, "./a.ged" and "a.ged").
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

// chronika-calc check ...: a family tree's findings.
int RunCheck(const std::vector<std::string_view>& arguments)
{
    const CheckCommandLine commandLine = ParseCheckCommandLine(arguments);
    if (commandLine.Common.Help) {
        WriteOut(CheckHelpText());
        FlushOut();
        return 0;
    }
    const CalcDefaults defaults = DefaultsFrom(commandLine.Common);
    const std::string& name = commandLine.Common.Operands[0];
    if (commandLine.Annotate && SameFile(name, *commandLine.Annotate)) {
        std::fprintf(stderr, "chronika-calc: --annotate would write over '%s', the tree read\n",
                     VisibleText(name).c_str());
        return 2;
    }
    std::optional<ProgressLine> progress;
    tree::TreeReadOptions reading;
    if (isatty(fileno(stderr)) == 1) {
        reading.Progress = [&progress](std::uint64_t bytes, std::uint64_t total) {
            if (!progress)
                progress.emplace(stderr, total, "MB");
            progress->Update(bytes >> 20, bytes);
        };
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    CsvWriter writer(&WriteOut);
    CheckRunner::Totals totals;
    std::vector<tree::BirthEstimate> estimates;
    try {
        const tree::FamilyTree familyTree = tree::ReadFamilyTreeFile(name, reading);
        if (progress)
            progress->Clear();
        totals = CheckRunner(defaults, commandLine.Thresholds)
                     .Run(familyTree, writer, commandLine.Annotate ? &estimates : nullptr);
        writer.Flush();
        FlushOut();
        if (commandLine.Annotate) {
            const std::string copy = tree::AnnotatedCopy(FileBytes(name), familyTree, estimates);
            if (const auto failure = SaveAtomically(*commandLine.Annotate, copy)) {
                std::fprintf(stderr, "chronika-calc: cannot write '%s': %s\n",
                             VisibleText(*commandLine.Annotate).c_str(), failure->Reason().c_str());
                return 2;
            }
        }
    } catch (const Failure& failure) {
        if (progress)
            progress->Clear();
        writer.Flush();
        FlushOut();
        std::fprintf(stderr, "chronika-calc: %s: %s\n", VisibleText(name).c_str(),
                     VisibleText(failure.what()).c_str());
        return 2;
    }
    if (commandLine.Summary) {
        for (const auto& [rule, count] : totals.ByRule) {
            std::fprintf(stderr, "%s: %llu\n", rule.c_str(), static_cast<unsigned long long>(count));
        }
    }
    return totals.Errors == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        if (argc > 1 && argv[1] == CheckWord) {
            return RunCheck(std::vector<std::string_view>(argv + 2, argv + argc));
        }
        if (argc > 1 && argv[1] == RangeWord) {
            return RunRange(std::vector<std::string_view>(argv + 2, argv + argc));
        }
        const CommandLine commandLine =
            ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
        if (commandLine.Help) {
            WriteOut(HelpText());
        } else if (commandLine.Version) {
            WriteOut(VersionText());
        } else if (commandLine.IsOneShot()) {
            const int status =
                RunOneShot(commandLine.Operands, DefaultsFrom(commandLine), commandLine.Log, stdout, stderr);
            FlushOut();
            return status;
        } else if (commandLine.Operands.empty() && isatty(STDIN_FILENO)) {
            // Nothing named and nothing piped in: say how to use it rather
            // than wait silently for a register typed at the keyboard.
            std::fputs(UsageText().data(), stderr);
            return 2;
        } else {
            return RunBatch(commandLine, DefaultsFrom(commandLine));
        }
        FlushOut();
        return 0;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "chronika-calc: %s\nTry 'chronika-calc --help' for more.\n",
                     VisibleText(error.what()).c_str());
        return 2;
    } catch (const OutputError& error) {
        std::fprintf(stderr, "chronika-calc: %s\n", error.what());
        return 2;
    }
}
