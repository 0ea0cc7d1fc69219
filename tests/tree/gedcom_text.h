// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small GEDCOM files for the reader's tests, written line by line.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/utf8.h"
#include "tree/family_tree.h"

namespace chronika::tree::testing {

// The lines joined, each ended by `ending`.
inline std::string Gedcom(std::initializer_list<std::string_view> lines, std::string_view ending = "\n")
{
    std::string text;
    for (const std::string_view line : lines) {
        text += line;
        text += ending;
    }
    return text;
}

// UTF-8 -> UTF-16 (with surrogate pairs), in either byte order.
inline std::string Utf16(std::string_view utf8, bool bigEndian)
{
    std::string bytes;
    const auto unit = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    for (const char32_t c : Utf32FromUtf8(utf8)) {
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return bytes;
}

inline std::vector<std::string> EventTags(const FamilyTree& tree, std::span<const TreeEvent> events)
{
    std::vector<std::string> tags;
    for (const TreeEvent& event : events) {
        tags.emplace_back(tree.Text(event.Tag));
    }
    return tags;
}

} // namespace chronika::tree::testing
