// SPDX-License-Identifier: GPL-3.0-or-later
// chronika-calc started on a terminal with no file and nothing piped in says
// how to use it instead of waiting for a register typed at the keyboard.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

namespace {

struct TerminalRun {
    bool ended = false; // false: still waiting after the time allowed
    int exitCode = -1;
    std::string output; // standard output and error, as the terminal shows them
};

// Runs chronika-calc with its standard input, output and error on a new
// pseudo-terminal, reading what it writes until it ends or 10 s pass.
TerminalRun RunOnTerminal(const char* argument)
{
    TerminalRun run;
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0) {
        char locale[] = "LC_ALL=C";
        char* envp[] = {locale, nullptr};
        char* argv[] = {const_cast<char*>(CHRONIKA_CALC_PATH), const_cast<char*>(argument), nullptr};
        execve(CHRONIKA_CALC_PATH, argv, envp); // no argument: argv ends at [1]
        _exit(127);
    }
    if (child < 0)
        return run;
    for (;;) {
        pollfd readable{master, POLLIN, 0};
        if (poll(&readable, 1, 10000) <= 0)
            break; // waiting silently
        char buffer[512];
        const ssize_t read = ::read(master, buffer, sizeof buffer);
        if (read <= 0) { // EIO once the child has closed the terminal
            run.ended = true;
            break;
        }
        run.output.append(buffer, static_cast<std::size_t>(read));
    }
    if (!run.ended)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(master);
    if (run.ended && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

TEST(StartedOnATerminal, with_nothing_to_read_prints_the_usage_line)
{
    const TerminalRun run = RunOnTerminal(nullptr);
    ASSERT_TRUE(run.ended) << "chronika-calc waited for input on the terminal";
    EXPECT_EQ(run.exitCode, 2);
    // The terminal turns each LF into CR LF.
    EXPECT_EQ(run.output, "Usage: chronika-calc [OPTION]... FILE\r\n"
                          "   or: chronika-calc [OPTION]... age|birth|event DATE ...\r\n"
                          "Reads a CSV register from FILE or from a pipe, or answers one question.\r\n"
                          "Try 'chronika-calc --help' for more.\r\n");
}

TEST(StartedOnATerminal, an_option_that_reads_nothing_still_works)
{
    const TerminalRun run = RunOnTerminal("--version");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.starts_with("chronika-calc (Orvik Chronika) 1.0.0\r\n")) << run.output;
}

} // namespace
