// chronika-calc: the three calculations from the command line, for one
// question or a whole register in CSV.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/failure.h"
#include "cli/batch_runner.h"
#include "cli/command_line.h"
#include "cli/csv_reader.h"
#include "cli/csv_writer.h"
#include "cli/one_shot.h"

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

int RunBatch(const CommandLine& commandLine, const CalcDefaults& defaults)
{
    const bool fromStdin = commandLine.Operands.empty() || commandLine.Operands[0] == "-";
    const std::string name = fromStdin ? "standard input" : commandLine.Operands[0];
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(nullptr, &std::fclose);
    if (!fromStdin) {
        opened.reset(std::fopen(name.c_str(), "rb"));
        if (!opened) {
            std::fprintf(stderr, "chronika-calc: cannot open '%s': %s\n", name.c_str(),
                         SystemError().c_str());
            return 2;
        }
    }
    std::FILE* const file = fromStdin ? stdin : opened.get();
    CsvReader reader([file](char* buffer, std::size_t capacity) {
        const std::size_t read = std::fread(buffer, 1, capacity, file);
        if (read == 0 && std::ferror(file)) {
            throw Failure("cannot read: " + SystemError());
        }
        return read;
    });
    CsvWriter writer(&WriteOut);
    BatchRunner runner(defaults);
    try {
        const BatchRunner::Totals totals = runner.Run(reader, writer);
        writer.Flush();
        FlushOut();
        return totals.Failed == 0 ? 0 : 1;
    } catch (const Failure& failure) {
        // The records before the fault are calculated: keep them, then say
        // where reading stopped.
        writer.Flush();
        FlushOut();
        std::fprintf(stderr, "chronika-calc: %s: %s\n", name.c_str(), failure.what());
        return 2;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        const CommandLine commandLine =
            ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
        if (commandLine.Help) {
            WriteOut(HelpText());
        } else if (commandLine.Version) {
            WriteOut(VersionText());
        } else if (commandLine.IsOneShot()) {
            const int status = RunOneShot(commandLine.Operands, DefaultsFrom(commandLine),
                                          commandLine.Log, stdout, stderr);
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
                     error.what());
        return 2;
    } catch (const OutputError& error) {
        std::fprintf(stderr, "chronika-calc: %s\n", error.what());
        return 2;
    }
}
