// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-shot form: one calculation from the command line's texts, e.g.
// "age 01/01/1901 15/03/1905". Prints the answer line, and the log line
// under it when asked; a failure prints its message on err after the
// program's name, as "chronika-calc: Invalid Date".
#include <cstdio>
#include <string>
#include <vector>

#include "cli/calc_request.h"

namespace chronika {

// operands: the mode word and its texts, as the command line checked them.
// Returns the exit status: 0 calculated, 1 failed.
int RunOneShot(const std::vector<std::string>& operands, const CalcDefaults& defaults, bool log,
               std::FILE* out, std::FILE* err);

} // namespace chronika
