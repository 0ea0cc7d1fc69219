// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One finding of the tree's check: a row of `chronika-calc check`'s CSV
// (xref,name,rule,severity,line,message,earliest,latest,gedcom) and of the
// check window's table.
#include <optional>
#include <string>
#include <string_view>

#include "calendar/day_serial.h"
#include "tree/family_tree.h"

namespace chronika::tree {

// error: the dates prove it, every day of one against every day of the
// other; warning: unlikely, by a threshold; info: an estimate; notice:
// what the reader passed by.
enum class Severity { Error, Warning, Info, Notice };

std::string_view SeverityName(Severity severity) noexcept; // "error" ...

struct Finding {
    PersonIndex Person = NoIndex; // NoIndex: the file's (a notice of a line)
    std::string Rule;             // "death-before-birth", "estimated-birth" ...
    Severity Level = Severity::Notice;
    LineNumber Line = 0;
    std::string Message;
    // The days the finding gives (an estimate's range), Gregorian.
    std::optional<Ymd> Earliest;
    std::optional<Ymd> Latest;
    std::string Gedcom; // the same as a GEDCOM date value
};

} // namespace chronika::tree
