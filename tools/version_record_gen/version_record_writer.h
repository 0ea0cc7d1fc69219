// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes version records in the layout VersionRecord reads (the Windows
// VS_VERSIONINFO layout): the build's generator writes the executable's own
// record with it, and tests write their fixture records, damaged ones too.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace chronika {

// One block: key, value and children. A text value is written with its
// terminating zero and its length counted in characters; a binary one as is.
struct VersionBlock {
    std::u16string Key;
    bool Text = false;
    std::vector<unsigned char> Value;
    std::vector<VersionBlock> Children;
};

// The block's bytes, children included, with wLength and padding filled in.
std::vector<unsigned char> WriteVersionBlock(const VersionBlock& block);

// A text block: "FileVersion" = "1.0.0.0".
VersionBlock TextBlock(std::u16string key, const std::u16string& text);

// What an ordinary record holds.
struct VersionRecordContent {
    std::array<std::uint16_t, 4> FileVersion{}; // 1.0.0.0
    std::array<std::uint16_t, 4> ProductVersion{};
    bool HasFixedPart = true;
    // Each entry: language in the low 16 bits, code page in the high 16 bits.
    // No entries: no VarFileInfo block at all.
    std::vector<std::uint32_t> Translations;
    // String tables by name ("040904E4"), each with its name/text pairs.
    std::vector<std::pair<std::u16string, std::vector<std::pair<std::u16string, std::u16string>>>>
        StringTables;
};

// The root block "VS_VERSION_INFO" of `content`.
VersionBlock VersionInfoBlock(const VersionRecordContent& content);

} // namespace chronika
