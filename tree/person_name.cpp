// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/person_name.h"

namespace chronika::tree {

// Leading separators add nothing, and a blank is written only before a further character, so
// trailing ones vanish: "Mary/Smith/" gives "Mary Smith".
std::string NameAsRead(std::string_view name)
{
    std::string text;
    bool blank = false;
    for (const char c : name) {
        if (c == '/' || c == ' ' || c == '\t') {
            blank = !text.empty();
            continue;
        }
        if (blank) {
            text += ' ';
            blank = false;
        }
        text += c;
    }
    return text;
}

} // namespace chronika::tree
