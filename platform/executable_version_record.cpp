// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/executable_version_record.h"

#include <elf.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <limits>

namespace chronika {
namespace {

// Every number is read little-endian from the bytes, whatever the host is;
// the offsets are those of the ELF64 structures.
std::uint64_t LittleEndian(std::span<const unsigned char> bytes, std::size_t at, std::size_t size)
{
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | bytes[at + i];
    return value;
}

#define ELF_FIELD(bytes, Struct, field) LittleEndian(bytes, offsetof(Struct, field), sizeof(Struct::field))

// The file range [offset, offset + size) without overflow.
bool RangeFits(std::uint64_t offset, std::uint64_t size)
{
    return offset <= std::numeric_limits<std::uint64_t>::max() - size;
}

} // namespace

std::optional<std::vector<unsigned char>> ReadElfSection(const FileRangeReader& read, std::string_view name,
                                                         std::size_t maxSize)
{
    unsigned char header[sizeof(Elf64_Ehdr)];
    if (!read(0, header))
        return std::nullopt;
    if (!std::equal(header, header + SELFMAG, ELFMAG) || header[EI_CLASS] != ELFCLASS64
        || header[EI_DATA] != ELFDATA2LSB)
        return std::nullopt;

    const std::uint64_t tableOffset = ELF_FIELD(header, Elf64_Ehdr, e_shoff);
    const std::uint64_t entrySize = ELF_FIELD(header, Elf64_Ehdr, e_shentsize);
    // A count of 0 or a name-table index of SHN_XINDEX would move the real
    // numbers into section 0 (files with 65280 sections or more); ours never
    // have that many, so such a file simply yields no section.
    const std::uint64_t count = ELF_FIELD(header, Elf64_Ehdr, e_shnum);
    const std::uint64_t namesIndex = ELF_FIELD(header, Elf64_Ehdr, e_shstrndx);
    if (entrySize < sizeof(Elf64_Shdr) || namesIndex >= count || namesIndex == SHN_UNDEF)
        return std::nullopt;

    unsigned char section[sizeof(Elf64_Shdr)];
    const auto readSection = [&](std::uint64_t index) {
        // count < 2^16 and entrySize < 2^16: the product cannot overflow.
        const std::uint64_t at = index * entrySize;
        return RangeFits(tableOffset, at) && read(tableOffset + at, section);
    };

    if (!readSection(namesIndex))
        return std::nullopt;
    const std::uint64_t namesOffset = ELF_FIELD(section, Elf64_Shdr, sh_offset);
    const std::uint64_t namesSize = ELF_FIELD(section, Elf64_Shdr, sh_size);
    if (!RangeFits(namesOffset, namesSize))
        return std::nullopt;

    // A name matches when the table holds it followed by its terminating zero.
    std::vector<unsigned char> wanted(name.begin(), name.end());
    wanted.push_back(0);
    std::vector<unsigned char> candidate(wanted.size());

    for (std::uint64_t index = 0; index < count; ++index) {
        if (!readSection(index))
            return std::nullopt;
        const std::uint64_t nameAt = ELF_FIELD(section, Elf64_Shdr, sh_name);
        if (nameAt > namesSize || wanted.size() > namesSize - nameAt)
            continue;
        if (!read(namesOffset + nameAt, candidate))
            return std::nullopt;
        if (candidate != wanted)
            continue;

        // The first section of that name is the one; it must hold bytes.
        const std::uint64_t offset = ELF_FIELD(section, Elf64_Shdr, sh_offset);
        const std::uint64_t size = ELF_FIELD(section, Elf64_Shdr, sh_size);
        if (ELF_FIELD(section, Elf64_Shdr, sh_type) == SHT_NOBITS || size > maxSize
            || !RangeFits(offset, size))
            return std::nullopt;
        std::vector<unsigned char> contents(size);
        if (!read(offset, contents))
            return std::nullopt;
        return contents;
    }
    return std::nullopt;
}

std::optional<std::vector<unsigned char>> ReadElfSection(std::span<const unsigned char> image,
                                                         std::string_view name, std::size_t maxSize)
{
    const auto read = [image](std::uint64_t offset, std::span<unsigned char> out) {
        if (offset > image.size() || out.size() > image.size() - offset)
            return false;
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
        return true;
    };
    return ReadElfSection(read, name, maxSize);
}

std::optional<std::vector<unsigned char>> ReadVersionRecordOfFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    const auto read = [&file](std::uint64_t offset, std::span<unsigned char> out) {
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::streamoff>::max()))
            return false;
        file.clear();
        file.seekg(static_cast<std::streamoff>(offset));
        file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
        return file.gcount() == static_cast<std::streamsize>(out.size());
    };
    return ReadElfSection(read, kVersionRecordSection, kMaxVersionRecordSize);
}

std::optional<std::vector<unsigned char>> ReadExecutableVersionRecord()
{
    // The kernel's link to the file we were started from, wherever it lies.
    return ReadVersionRecordOfFile("/proc/self/exe");
}

} // namespace chronika
