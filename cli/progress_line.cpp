// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progress_line.h"

#include <string>

namespace chronika {

namespace {

// Keeps one terminal line of progress, redrawn in place no oftener than the interval allows and
// blanked at the end. Update measures time from construction and sets the flag that tells Clear,
// which the destructor also calls, whether there is anything to blank.
constexpr auto Interval = std::chrono::milliseconds(250);

} // namespace

ProgressLine::ProgressLine(std::FILE* terminal, std::uint64_t totalBytes, std::string_view unit)
    : terminal_(terminal), totalBytes_(totalBytes), unit_(unit), start_(Clock::now()), lastShown_(start_)
{
}

ProgressLine::~ProgressLine()
{
    Clear();
}

void ProgressLine::Update(std::uint64_t rows, std::uint64_t bytes)
{
    const Clock::time_point now = Clock::now();
    // Counted from construction at first, so a batch under 250 ms draws nothing.
    if (now - lastShown_ < Interval) {
        return;
    }
    lastShown_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const auto perSecond = static_cast<std::uint64_t>(seconds > 0 ? rows / seconds : 0);
    std::string line =
        "\r" + std::to_string(rows) + " " + unit_ + ", " + std::to_string(perSecond) + " " + unit_ + "/s";
    if (totalBytes_ > 0) {
        // Multiplied first because integer division truncates: 50 of 200 bytes is 5000 / 200, 25%.
        line += ", " + std::to_string(bytes * 100 / totalBytes_) + "%";
    }
    line += "\x1b[K"; // erase what a longer line left
    std::fputs(line.c_str(), terminal_);
    std::fflush(terminal_);
    shown_ = true;
}

void ProgressLine::Clear()
{
    if (shown_) {
        std::fputs("\r\x1b[K", terminal_);
        std::fflush(terminal_);
        shown_ = false;
    }
}

} // namespace chronika
