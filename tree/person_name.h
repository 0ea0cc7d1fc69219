// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A person's NAME as a reader sees it: GEDCOM's slashes around the surname
// dropped and blanks closed up, "John /Smith/" read "John Smith". The one
// way a name is shown: in the check's name column and in its messages.
#include <string>
#include <string_view>

namespace chronika::tree {

std::string NameAsRead(std::string_view name);

} // namespace chronika::tree
