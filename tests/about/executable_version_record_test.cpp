// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/executable_version_record.h"
#include "platform/version_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace chronika {
namespace {

using Bytes = std::vector<unsigned char>;

// This test program carries the build's record, as the application does
// (chronika_embed_version_record).
TEST(ExecutableVersionRecord, running_program_carries_the_builds_version_product_and_copyright)
{
    const auto bytes = ReadExecutableVersionRecord();
    ASSERT_TRUE(bytes);
    const auto record = VersionRecord::Parse(*bytes);
    ASSERT_TRUE(record);
    EXPECT_EQ(TextsFromVersionRecord(&*record),
              (AboutTexts{u"1.0.0.0", u"Orvik Chronika", u"Copyright (C) 2026 Orvik Chronika",
                          u"Free software: GNU GPL version 3 or later."}));
    EXPECT_EQ(record->QueryString("\\StringFileInfo\\040904E4\\OriginalFilename"), u"version_record_tests");
    EXPECT_EQ(record->Translations(), std::vector<std::uint32_t>{0x04E40409});
    ASSERT_TRUE(record->Fixed());
    // Each half packs two 16-bit numbers, the first in the high word: 1.0 gives 0x00010000, and
    // the remaining 0.0 gives zero.
    EXPECT_EQ(record->Fixed()->FileVersionMS, 0x00010000u);
    EXPECT_EQ(record->Fixed()->FileVersionLS, 0x00000000u);
}

// Reads the whole executable of the running process through /proc, so it does not matter from
// where or under what name it was started.
Bytes OwnImage()
{
    std::ifstream file("/proc/self/exe", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ElfSection, read_from_memory_equals_the_record_read_from_the_file)
{
    const Bytes image = OwnImage();
    const auto fromMemory = ReadElfSection(image, kVersionRecordSection, kMaxVersionRecordSize);
    ASSERT_TRUE(fromMemory);
    // Both sides are optionals. As the left one is known to hold a value, equality also proves
    // that the file reader found the record.
    EXPECT_EQ(fromMemory, ReadExecutableVersionRecord());
}

TEST(ElfSection, a_section_bigger_than_allowed_is_not_read)
{
    const Bytes image = OwnImage();
    const auto whole = ReadElfSection(image, kVersionRecordSection, kMaxVersionRecordSize);
    ASSERT_TRUE(whole);
    // The limit is inclusive: a section of exactly that size is read, and one byte less refuses
    // it.
    EXPECT_TRUE(ReadElfSection(image, kVersionRecordSection, whole->size()));
    EXPECT_FALSE(ReadElfSection(image, kVersionRecordSection, whole->size() - 1));
}

TEST(ElfSection, unknown_names_and_prefixes_of_names_are_not_found)
{
    const Bytes image = OwnImage();
    // Near misses: the first name breaks off early and the second runs on, so a comparison over
    // the shorter length alone would wrongly match.
    EXPECT_FALSE(ReadElfSection(image, ".chronika_versio", kMaxVersionRecordSize));
    EXPECT_FALSE(ReadElfSection(image, ".chronika_version2", kMaxVersionRecordSize));
    EXPECT_FALSE(ReadElfSection(image, ".no_such_section", kMaxVersionRecordSize));
}

TEST(ElfSection, a_section_without_file_bytes_is_not_read)
{
    // .bss occupies memory at run time but nothing in the file.
    EXPECT_FALSE(ReadElfSection(OwnImage(), ".bss", kMaxVersionRecordSize));
}

// Damage to the file's own headers, at the offsets of Elf64_Ehdr.
struct HeaderDamage {
    const char* name;
    // Offset from the start of the file; the bytes there are overwritten, so the image keeps its
    // length.
    std::size_t at;
    Bytes bytes;
};

class DamagedElfHeader : public testing::TestWithParam<HeaderDamage> {};

TEST_P(DamagedElfHeader, yields_no_section)
{
    Bytes image = OwnImage();
    // The intact image must yield the section first, or the failure below would say nothing about
    // the damage.
    ASSERT_TRUE(ReadElfSection(image, kVersionRecordSection, kMaxVersionRecordSize));
    std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), image.begin() + GetParam().at);
    EXPECT_FALSE(ReadElfSection(image, kVersionRecordSection, kMaxVersionRecordSize));
}

// Numbers are little-endian. The overflowing offset is 2^64 - 16, so adding one 64-byte entry
// wraps round to 48, which looks like a place inside the file. The last index is 0xFFFE, or 65534.
const HeaderDamage kHeaderDamage[] = {
    {"not_elf", 0, {'M', 'Z'}},
    {"32_bit_class", 4, {1}},
    {"big_endian", 5, {2}},
    {"section_table_beyond_the_file", 40, {0, 0, 0, 0, 0, 0, 0, 0x40}},
    {"section_table_offset_that_overflows", 40, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"section_entry_smaller_than_a_header", 58, {8, 0}},
    {"no_sections", 60, {0, 0}},
    {"name_table_index_beyond_the_table", 62, {0xFE, 0xFF}},
};

// The row names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(ExecutableVersionRecord, DamagedElfHeader, testing::ValuesIn(kHeaderDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ElfSection, every_truncation_of_the_header_yields_no_section)
{
    const Bytes image = OwnImage();
    // 64 bytes is the size of a complete ELF64 header. That last step keeps the header whole but
    // leaves no section table behind it.
    for (std::size_t size = 0; size <= 64; ++size)
        EXPECT_FALSE(
            ReadElfSection(std::span(image).first(size), kVersionRecordSection, kMaxVersionRecordSize))
            << "cut to " << size << " bytes";
}

TEST(ExecutableVersionRecord, files_that_are_not_elf_or_missing_have_no_record)
{
    // The first path can be opened but holds plain text; the second cannot be opened at all.
    EXPECT_FALSE(ReadVersionRecordOfFile("/proc/self/status"));
    EXPECT_FALSE(ReadVersionRecordOfFile("/nonexistent/orvik-chronika"));
}

} // namespace
} // namespace chronika
