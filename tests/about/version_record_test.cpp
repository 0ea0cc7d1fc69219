// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/version_record.h"
#include "tools/version_record_gen/version_record_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace chronika {
namespace {

using Bytes = std::vector<unsigned char>;
using Strings = std::vector<std::pair<std::u16string, std::u16string>>;

// Checks the reader of Windows version records against bytes made by the project's own record
// writer. A test usually describes a record as Ordinary() with one change made by With(),
// RecordOf() turns it into bytes, and TextsOf() parses those and takes out the texts for the About
// box. The query tests stop at the parsed record and ask it for values by path. The damage tests
// work on the bytes themselves, cutting, overwriting or hand-writing them. Their fixed offsets
// also tie down the layout, which a plain round trip through writer and reader would not.
constexpr std::uint32_t kUsEnglishLatin1 = 0x04E40409; // table "040904E4"
// An entry keeps the language in its low half and the code page in its high half, while a table
// name puts the language first: 0x04B00407 gives 0407, then 04B0.
constexpr std::uint32_t kGermanUnicode = 0x04B00407;   // table "040704B0"

// The order matters: rows below erase the first entry or blank entry 0 to lose FileVersion, and
// change entry 2 to alter LegalCopyright. The list must also stay above kTextsCases, whose
// initialisation copies it through Ordinary().
const Strings kEnglishStrings = {{u"FileVersion", u"2.7.13 beta"},
                                 {u"ProductName", u"Orvik Chronika"},
                                 {u"LegalCopyright", u"Copyright (C) 2026 Orvik"}};

// The baseline that the rows vary. Its fixed file version ends in 4001, which the FileVersion
// string lacks, so the build text shows which of the two it was taken from.
VersionRecordContent Ordinary()
{
    VersionRecordContent content;
    content.FileVersion = {2, 7, 13, 4001};
    content.ProductVersion = {2, 7, 0, 0};
    content.Translations = {kUsEnglishLatin1};
    content.StringTables = {{u"040904E4", kEnglishStrings}};
    return content;
}

Bytes RecordOf(const VersionRecordContent& content)
{
    return WriteVersionBlock(VersionInfoBlock(content));
}

// A refused record becomes a null pointer, so damaged bytes and a missing record take the same
// path to empty texts. The pointer leads into the local optional and is good only for this call.
AboutTexts TextsOf(const Bytes& bytes)
{
    const auto record = VersionRecord::Parse(bytes);
    return TextsFromVersionRecord(record ? &*record : nullptr);
}

// --- The three texts, one row per kind of record ---------------------------

struct TextsCase {
    const char* name;
    VersionRecordContent content;
    // Rows that list three texts leave the fourth, the licence, at its default; only a record with
    // a Comments string expects one.
    AboutTexts expected;
};

class TextsFromRecord : public testing::TestWithParam<TextsCase> {};

TEST_P(TextsFromRecord, are_read_as_the_about_box_shows_them)
{
    EXPECT_EQ(TextsOf(RecordOf(GetParam().content)), GetParam().expected);
}

// Starts from a fresh Ordinary() on every call, so a change made for one row can't leak into
// another.
VersionRecordContent With(auto change)
{
    VersionRecordContent content = Ordinary();
    change(content);
    return content;
}

const TextsCase kTextsCases[] = {
    {"ordinary_record_gives_its_three_strings",
     Ordinary(),
     {u"2.7.13 beta", u"Orvik Chronika", u"Copyright (C) 2026 Orvik"}},
    {"missing_FileVersion_gives_the_fixed_file_version",
     With([](auto& c) { c.StringTables[0].second.erase(c.StringTables[0].second.begin()); }),
     {u"2.7.13.4001", u"Orvik Chronika", u"Copyright (C) 2026 Orvik"}},
    {"empty_FileVersion_gives_the_fixed_file_version",
     With([](auto& c) { c.StringTables[0].second[0].second = u""; }),
     {u"2.7.13.4001", u"Orvik Chronika", u"Copyright (C) 2026 Orvik"}},
    {"fixed_version_is_high_then_low_half_of_each_word_unsigned",
     With([](auto& c) {
         // 65535 and 32768 would turn negative if the halves were read as signed, and 258 (0x0102)
         // would come out as 513 with its bytes swapped. FileVersion is erased as well, or its
         // string would hide these numbers.
         c.FileVersion = {65535, 0, 258, 32768};
         c.StringTables[0].second.erase(c.StringTables[0].second.begin());
     }),
     {u"65535.0.258.32768", u"Orvik Chronika", u"Copyright (C) 2026 Orvik"}},
    {"strings_only_under_the_second_translation_are_not_found",
     With([](auto& c) {
         // The only table belongs to the second entry. The lookup stops at the first, so both
         // strings stay empty and the build text falls back to the fixed version.
         c.Translations = {kGermanUnicode, kUsEnglishLatin1};
     }),
     {u"2.7.13.4001", u"", u""}},
    {"first_translation_chooses_among_several_tables",
     With([](auto& c) {
         c.Translations = {kGermanUnicode, kUsEnglishLatin1};
         c.StringTables.push_back({u"040704B0",
                                   {{u"FileVersion", u"2.7.13 Testfassung"},
                                    {u"ProductName", u"Orvik Chronika DE"},
                                    {u"LegalCopyright", u"(C) 2026 Orvik"}}});
     }),
     {u"2.7.13 Testfassung", u"Orvik Chronika DE", u"(C) 2026 Orvik"}},
    {"table_name_is_language_then_code_page",
     With([](auto& c) {
         c.Translations = {kGermanUnicode};
         c.StringTables[0].first = u"040704B0";
     }),
     {u"2.7.13 beta", u"Orvik Chronika", u"Copyright (C) 2026 Orvik"}},
    {"table_name_matches_in_any_case_as_on_windows",
     With([](auto& c) {
         // The entry yields the name 040C04E4, and the table is stored in small letters, so only a
         // comparison that ignores case finds it.
         c.Translations = {0x04E4040C};
         c.StringTables[0].first = u"040c04e4";
     }),
     {u"2.7.13 beta", u"Orvik Chronika", u"Copyright (C) 2026 Orvik"}},
    {"no_translation_list_gives_only_the_fixed_file_version",
     With([](auto& c) { c.Translations.clear(); }),
     {u"2.7.13.4001", u"", u""}},
    {"no_fixed_part_and_no_FileVersion_gives_an_empty_build_text",
     With([](auto& c) {
         // With the string and the fixed part both gone, nothing is left to build a version from,
         // and the text must be empty rather than 0.0.0.0.
         c.HasFixedPart = false;
         c.StringTables[0].second.erase(c.StringTables[0].second.begin());
     }),
     {u"", u"Orvik Chronika", u"Copyright (C) 2026 Orvik"}},
    {"no_string_table_gives_only_the_fixed_file_version",
     With([](auto& c) { c.StringTables.clear(); }),
     {u"2.7.13.4001", u"", u""}},
    {"comments_string_gives_the_licence",
     With([](auto& c) {
         c.StringTables[0].second.push_back({u"Comments", u"GNU GPL 3 or later"});
     }),
     {u"2.7.13 beta", u"Orvik Chronika", u"Copyright (C) 2026 Orvik", u"GNU GPL 3 or later"}},
    {"texts_beyond_latin1_come_through_whole",
     With([](auto& c) { c.StringTables[0].second[2].second = u"© 2026 Ørvik — 年代記"; }),
     {u"2.7.13 beta", u"Orvik Chronika", u"© 2026 Ørvik — 年代記"}},
};

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(VersionRecord, TextsFromRecord, testing::ValuesIn(kTextsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextsFromVersionRecord, no_record_gives_three_empty_texts)
{
    EXPECT_EQ(TextsFromVersionRecord(nullptr), (AboutTexts{u"", u"", u""}));
}

TEST(TextsFromVersionRecord, a_fixed_part_without_its_signature_is_no_fixed_part)
{
    // Without string tables the fixed part is the only source of text, so its refusal shows as an
    // empty build text instead of 2.7.13.4001.
    Bytes bytes = RecordOf(With([](auto& c) { c.StringTables.clear(); }));
    // The fixed part follows the 6-byte header and "VS_VERSION_INFO" (32
    // bytes with its zero) padded to 40.
    ASSERT_EQ(bytes[40], 0xBD);
    // 0xBD is the lowest byte of the signature 0xFEEF04BD, stored first; changing this one byte
    // spoils the signature and leaves all lengths as they were.
    bytes[40] = 0xBC;
    EXPECT_EQ(TextsOf(bytes), (AboutTexts{u"", u"", u""}));
}

// --- Queries ----------------------------------------------------------------

TEST(VersionRecordQuery, backslash_alone_is_the_fixed_part)
{
    const auto record = VersionRecord::Parse(RecordOf(Ordinary()));
    ASSERT_TRUE(record);
    const auto fixed = record->Fixed();
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->Signature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->FileVersionMS, 0x00020007u);
    // Two version parts share a word, the earlier in the high half: 13 is 0x000D and 4001 is
    // 0x0FA1.
    EXPECT_EQ(fixed->FileVersionLS, 0x000D0FA1u);
    EXPECT_EQ(fixed->ProductVersionMS, 0x00020007u);
    EXPECT_EQ(record->QueryValue("\\")->size(), 52u);
}

TEST(VersionRecordQuery, translations_are_read_as_32_bit_entries)
{
    const auto record = VersionRecord::Parse(RecordOf(With([](auto& c) {
        c.Translations = {kGermanUnicode, kUsEnglishLatin1};
    })));
    ASSERT_TRUE(record);
    // The order of the list must survive, since the first entry chooses the string table.
    EXPECT_EQ(record->Translations(), (std::vector<std::uint32_t>{0x04B00407, 0x04E40409}));
}

struct QueryCase {
    const char* name;
    const char* path;
    // No value means the path was not found; an empty string means that the block is there but
    // carries no text.
    std::optional<std::u16string> expected;
};

class StringQuery : public testing::TestWithParam<QueryCase> {};

TEST_P(StringQuery, finds_exactly_the_named_string)
{
    const auto record = VersionRecord::Parse(RecordOf(Ordinary()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->QueryString(GetParam().path), GetParam().expected);
}

// A path starts with a backslash and names one block per level. Case is ignored, but a name must
// match whole and no level may be skipped or left empty.
const QueryCase kQueryCases[] = {
    {"full_path", "\\StringFileInfo\\040904E4\\ProductName", u"Orvik Chronika"},
    {"keys_in_any_case", "\\stringfileinfo\\040904e4\\PRODUCTNAME", u"Orvik Chronika"},
    {"a_block_without_a_value_is_empty", "\\StringFileInfo", u""},
    {"missing_leading_backslash", "StringFileInfo\\040904E4\\ProductName", std::nullopt},
    {"empty_table_name", "\\StringFileInfo\\\\ProductName", std::nullopt},
    {"trailing_backslash", "\\StringFileInfo\\040904E4\\", std::nullopt},
    {"unknown_name", "\\StringFileInfo\\040904E4\\CompanyName", std::nullopt},
    {"prefix_of_a_name", "\\StringFileInfo\\040904E4\\Product", std::nullopt},
    {"name_one_level_too_high", "\\StringFileInfo\\ProductName", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(VersionRecord, StringQuery, testing::ValuesIn(kQueryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Damaged records are no records -----------------------------------------

TEST(VersionRecordParse, every_truncation_of_a_record_is_refused)
{
    const Bytes whole = RecordOf(Ordinary());
    ASSERT_TRUE(VersionRecord::Parse(whole));
    // Begins at zero bytes and stops one short of the whole record, which was accepted above, so
    // the cut alone accounts for each refusal.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(VersionRecord::Parse(cut)) << "cut to " << size << " bytes";
        EXPECT_EQ(TextsOf(cut), (AboutTexts{u"", u"", u""})) << "cut to " << size << " bytes";
    }
}

TEST(VersionRecordParse, bytes_after_the_record_are_ignored)
{
    Bytes padded = RecordOf(Ordinary());
    // The root's own length field says where the record ends, so the reader must go by that and
    // not by the size of the buffer.
    padded.insert(padded.end(), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(TextsOf(padded), (AboutTexts{u"2.7.13 beta", u"Orvik Chronika", u"Copyright (C) 2026 Orvik"}));
}

// A root with no fixed part and one text child: the child's header is at 40
// (6-byte header, "VS_VERSION_INFO" and its zero: 38, padded to 40).
Bytes RootWithOneString()
{
    return WriteVersionBlock(VersionBlock{u"VS_VERSION_INFO", false, {}, {TextBlock(u"FileVersion", u"1")}});
}

struct DamageCase {
    const char* name;
    std::size_t at;
    std::vector<unsigned char> bytes; // written over the record at `at`
};

class DamagedRecord : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecord, is_refused)
{
    Bytes record = RootWithOneString();
    ASSERT_TRUE(VersionRecord::Parse(record));
    // Nothing checks the bounds here: a row's offset and bytes must lie within the small record.
    std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), record.begin() + GetParam().at);
    EXPECT_FALSE(VersionRecord::Parse(record));
}

// Numbers are stored low byte first. In the child, the length is at 40, the value length at 42 and
// the type at 44; the root's name starts at 6. A root length of 0x2A is 42, which ends the root
// two bytes into the child's 6-byte header.
const DamageCase kDamageCases[] = {
    {"child_longer_than_its_parent", 40, {0xFF, 0x00}},
    {"child_shorter_than_a_header", 40, {0x04, 0x00}},
    {"text_value_longer_than_its_block", 42, {0x40, 0x00}},
    {"unknown_value_type", 44, {0x02, 0x00}},
    {"root_with_another_name", 6, {'X', 0}},
    {"root_shorter_than_its_children", 0, {0x2A, 0x00}},
};

INSTANTIATE_TEST_SUITE_P(VersionRecord, DamagedRecord, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VersionRecordParse, key_without_its_terminating_zero_is_refused)
{
    // wLength 12, no value, text type, "VS_" running to the end of the block.
    const Bytes record = {12, 0, 0, 0, 1, 0, 'V', 0, 'S', 0, '_', 0};
    EXPECT_FALSE(VersionRecord::Parse(record));
}

TEST(VersionRecordParse, nesting_deeper_than_any_record_is_refused)
{
    // Twenty levels around the innermost block, and the root around those, make 22. The blocks are
    // otherwise well formed, so the depth alone is what gets them refused; an ordinary string sits
    // only four levels down.
    VersionBlock deep{u"Innermost", true, {}, {}};
    for (int level = 0; level < 20; ++level)
        deep = VersionBlock{u"Level", true, {}, {std::move(deep)}};
    const Bytes record = WriteVersionBlock(VersionBlock{u"VS_VERSION_INFO", false, {}, {std::move(deep)}});
    EXPECT_FALSE(VersionRecord::Parse(record));
}

} // namespace
} // namespace chronika
