// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seam: where the bytes of the running executable's version record come
// from. Linux executables carry no version resource, so the build places the
// record in a section of the ELF file (cmake/VersionRecord.cmake) and this
// reads it back from our own file; a Windows build would hand VersionRecord
// the native resource instead.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace chronika {

// The section that holds the record; the build's generator writes into it.
inline constexpr std::string_view kVersionRecordSection = ".chronika_version";

// A record's wLength is 16 bits: a bigger section is not a record.
inline constexpr std::size_t kMaxVersionRecordSize = 0xFFFF;

// Fills `out` with the bytes of the file at `offset`; false when the file is
// shorter or cannot be read.
using FileRangeReader = std::function<bool(std::uint64_t offset, std::span<unsigned char> out)>;

// The contents of the section called `name` of a 64-bit little-endian ELF
// file, read through `read` (only the headers, the section-name table and the
// section itself are read). Nothing when the file is not such an ELF file,
// when any header points outside it, when there is no such section, or when
// the section holds more than `maxSize` bytes.
std::optional<std::vector<unsigned char>> ReadElfSection(const FileRangeReader& read, std::string_view name,
                                                         std::size_t maxSize);

// The same over a file image held in memory.
std::optional<std::vector<unsigned char>> ReadElfSection(std::span<const unsigned char> image,
                                                         std::string_view name, std::size_t maxSize);

// The version record section of the file at `path`.
std::optional<std::vector<unsigned char>> ReadVersionRecordOfFile(const std::filesystem::path& path);

// The version record of the running executable, read afresh from its file.
std::optional<std::vector<unsigned char>> ReadExecutableVersionRecord();

} // namespace chronika
