// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line on a terminal that tells how far a long batch has come: rows done,
// rows a second and, for a file of known size, the share of it read. It is
// rewritten in place a few times a second and cleared at the end, so that
// standard error holds only messages once the batch is over.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace chronika {

class ProgressLine {
public:
    // totalBytes 0: the size is unknown (a pipe), no share is shown. unit
    // names what Update counts ("rows"; "MB" for a file read as a whole).
    ProgressLine(std::FILE* terminal, std::uint64_t totalBytes, std::string_view unit = "rows");
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Update(std::uint64_t rows, std::uint64_t bytes);
    // Blanks the line; the destructor does it too.
    void Clear();

private:
    using Clock = std::chrono::steady_clock;
    std::FILE* terminal_;
    std::uint64_t totalBytes_;
    std::string unit_;
    Clock::time_point start_;
    Clock::time_point lastShown_;
    bool shown_ = false;
};

} // namespace chronika
