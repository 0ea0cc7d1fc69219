// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built chronika-calc as a user's shell would: arguments, standard
// input from a file, standard output and error captured. The child gets
// LC_ALL=C, so month and day names are English whatever the machine's locale.
#include <string>
#include <vector>

namespace chronika::testing {

struct CalcRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The regional settings and today every test fixes ("--date-format
// dd/MM/yyyy --today 2025-06-15"), then more.
std::vector<std::string> Fixed(std::vector<std::string> more = {});

// outputPath: where standard output goes instead of being captured ("/dev/full").
CalcRun RunCalc(const std::vector<std::string>& arguments, const std::string& input = "",
                const std::string& outputPath = "");

// A file in a fresh temporary folder, removed with the object.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& contents);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

} // namespace chronika::testing
