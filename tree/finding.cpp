// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/finding.h"

namespace chronika::tree {

// Maps a severity to its lowercase word; Notice, like a value outside the enum, leaves the switch
// and ends as "notice".
std::string_view SeverityName(Severity severity) noexcept
{
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Info:
        return "info";
    case Severity::Notice:
        break;
    }
    return "notice";
}

} // namespace chronika::tree
