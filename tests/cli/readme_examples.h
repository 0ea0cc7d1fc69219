// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The README's sections show commands ("    $ chronika-calc ...") each
// followed by what it prints (standard output, then standard error); the
// tests run them as written, from the source folder, and compare.
#include <string>
#include <vector>

namespace chronika::testing {

struct ReadmeExample {
    std::string command; // after "chronika-calc "
    std::string printed;
};

// The examples of the README section that starts with heading.
std::vector<ReadmeExample> ReadmeExamples(const std::string& heading);

// What the example's command prints, less the trailing blanks of each line,
// which a README cannot show.
std::string PrintedBy(const ReadmeExample& example);

} // namespace chronika::testing
