// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The families' HUSB, WIFE and CHIL as the reader finds them, resolved to
// people once the whole file is read; each person's families as a child
// and as a spouse are built from them, so the two ways always agree.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "tree/family_tree.h"

namespace chronika::tree {

// A family's HUSB, WIFE and CHIL; a person's FAMC and FAMS.
enum class LinkRole : std::uint8_t { Husband, Wife, Child, FamilyAsChild, FamilyAsSpouse };

constexpr std::string_view RoleTag(LinkRole role) noexcept
{
    constexpr std::string_view Tags[] = {"HUSB", "WIFE", "CHIL", "FAMC", "FAMS"};
    return Tags[static_cast<int>(role)];
}

// A link as read: the family (HUSB, WIFE, CHIL) or person (FAMC, FAMS) whose
// line it is, and the xref it points to (without its @s), a piece of the
// reader's link texts.
struct PendingLink {
    std::uint32_t From = 0;
    LinkRole Role = LinkRole::Child;
    LineNumber Line = 0;
    std::uint32_t XrefOffset = 0;
    std::uint32_t XrefLength = 0;
};

// Sets each family's Husband, Wife and children (in Links, in the file's
// order) and each person's families as a child and as a spouse (in Links,
// contiguous per person, in the families' order). `links` come family by
// family, in the file's order. A link that names no one, a second HUSB or
// WIFE, a child listed twice in one family, a spouse as their own child,
// one person as both spouses, and a second INDI or FAM with one xref are
// told to `notice` (the line, what was passed by) and passed by.
// `personLinks`, the people's FAMC and FAMS, only confirm: one that names no
// family, or a family that does not list the person so, is told.
void ResolveFamilyLinks(FamilyTree& tree, std::span<const PendingLink> links,
                        std::span<const PendingLink> personLinks, std::string_view xrefs,
                        const std::function<void(LineNumber, std::string)>& notice);

} // namespace chronika::tree
