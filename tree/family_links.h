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

enum class LinkRole : std::uint8_t { Husband, Wife, Child };

constexpr std::string_view RoleTag(LinkRole role) noexcept
{
    return role == LinkRole::Husband ? "HUSB" : role == LinkRole::Wife ? "WIFE" : "CHIL";
}

// A family's HUSB, WIFE or CHIL as read: the xref it points to (without its
// @s) is a piece of the reader's link texts.
struct PendingLink {
    FamilyIndex Family = 0;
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
// one person as both spouses, and a second INDI with one xref are told to
// `notice` (the line, what was passed by) and passed by.
void ResolveFamilyLinks(FamilyTree& tree, std::span<const PendingLink> links, std::string_view xrefs,
                        const std::function<void(LineNumber, std::string)>& notice);

} // namespace chronika::tree
