// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The version record of an executable, in the layout Windows gives its
// version resource (VS_VERSIONINFO), read from bytes that someone else found:
// on Linux a section of our own ELF file, on Windows the native resource.
//
// Every block of the record has the same shape; offsets are relative to the
// start of the record and padding rounds them up to 32 bits:
//
//   WORD  wLength       bytes of the whole block, children included
//   WORD  wValueLength  characters when wType is 1 (text), else bytes
//   WORD  wType         1 text, 0 binary
//   WCHAR szKey[]       UTF-16LE, zero-terminated
//   padding, Value, padding, Children (blocks)
//
//   VS_VERSION_INFO            value: VS_FIXEDFILEINFO (the "\" part)
//     StringFileInfo
//       040904E4               language and code page, 8 hex digits
//         FileVersion, ProductName, LegalCopyright, ...   text values
//     VarFileInfo
//       Translation            32-bit entries: language low, code page high
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace chronika {

// The fixed part of the record (VS_FIXEDFILEINFO), every field a 32-bit word.
struct FixedFileInfo {
    static constexpr std::uint32_t kSignature = 0xFEEF04BD;
    std::uint32_t Signature = 0;
    std::uint32_t StrucVersion = 0;
    std::uint32_t FileVersionMS = 0;
    std::uint32_t FileVersionLS = 0;
    std::uint32_t ProductVersionMS = 0;
    std::uint32_t ProductVersionLS = 0;
    std::uint32_t FileFlagsMask = 0;
    std::uint32_t FileFlags = 0;
    std::uint32_t FileOS = 0;
    std::uint32_t FileType = 0;
    std::uint32_t FileSubtype = 0;
    std::uint32_t FileDateMS = 0;
    std::uint32_t FileDateLS = 0;
};
inline constexpr std::size_t kFixedFileInfoSize = 13 * 4;

class VersionRecord {
public:
    // The record in `bytes`, or nothing when they are not a well-formed
    // record (any block that overruns its parent, an unterminated key, a
    // root not named "VS_VERSION_INFO"...): a damaged record is no record.
    static std::optional<VersionRecord> Parse(std::span<const unsigned char> bytes);

    // Like VerQueryValue: the value of the block at `path`, keys separated by
    // backslashes and matched without regard to ASCII case; "\" is the root's
    // value. Nothing when there is no such block; an empty key never matches.
    std::optional<std::span<const unsigned char>> QueryValue(std::string_view path) const;

    // A text value up to its first zero character, or nothing as QueryValue.
    std::optional<std::u16string> QueryString(std::string_view path) const;

    // "\VarFileInfo\Translation": language in the low 16 bits of each entry,
    // code page in the high 16 bits. Empty when the record has no list.
    std::vector<std::uint32_t> Translations() const;

    // The "\" part, when it is there and carries the 0xFEEF04BD signature.
    std::optional<FixedFileInfo> Fixed() const;

private:
    struct Block {
        std::u16string key;
        std::size_t valueOffset = 0;
        std::size_t valueSize = 0; // bytes
        std::vector<Block> children;
    };

    VersionRecord(std::vector<unsigned char> bytes, Block root);
    static std::optional<Block> ParseBlock(std::span<const unsigned char> record, std::size_t offset,
                                           std::size_t end, int depth);

    std::vector<unsigned char> bytes_;
    Block root_;
};

// What the About box shows, read from a record.
struct AboutTexts {
    std::u16string BuildText;
    std::u16string ProductName;
    std::u16string Copyright;
    // "Comments": a line under the box's own comments; {} lets the tables
    // of three texts leave it out.
    std::u16string Licence{};
    bool operator==(const AboutTexts&) const = default;
};

// The About box's three texts from `record` (null: the executable has none,
// or it could not be read, and all three are empty). The string table is the
// one named by the first translation only ("040904E4"); the build text is
// "FileVersion", or else the fixed file version as "1.0.0.0"; a record with
// neither gives an empty build text. The licence is the "Comments" string.
AboutTexts TextsFromVersionRecord(const VersionRecord* record);

} // namespace chronika
