// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/version_record_gen/version_record_writer.h"

#include <stdexcept>

namespace chronika {
namespace {

// Serialises a tree of version blocks into the nested, length-prefixed byte layout of a Windows
// version resource. VersionInfoBlock turns plain content into a VersionBlock tree, with TextBlock
// making the leaves; WriteVersionBlock hands that tree to Append, which writes a block and
// recurses into its children. The bytes go into one shared vector whose size doubles as the offset
// for alignment, so a record has to start in an empty vector.
void PutWord(std::vector<unsigned char>& out, std::uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>(value >> 8 & 0xFF));
}

void PutDoubleWord(std::vector<unsigned char>& out, std::uint32_t value)
{
    // Low word first, so 0x00010002 becomes the bytes 02 00 01 00.
    PutWord(out, value & 0xFFFF);
    PutWord(out, value >> 16);
}

// Padding is to 32 bits from the start of the record.
void PadToDoubleWord(std::vector<unsigned char>& out)
{
    while (out.size() % 4 != 0)
        out.push_back(0);
}

void Append(std::vector<unsigned char>& out, const VersionBlock& block)
{
    const std::size_t start = out.size();
    PutWord(out, 0); // wLength, known at the end
    // Value holds bytes, so a text is halved to UTF-16 units: "1.0" with its zero is 8 bytes and
    // counts as 4.
    PutWord(out, static_cast<std::uint32_t>(block.Text ? block.Value.size() / 2 : block.Value.size()));
    PutWord(out, block.Text ? 1 : 0);
    for (const char16_t c : block.Key)
        PutWord(out, c);
    PutWord(out, 0);
    PadToDoubleWord(out);
    out.insert(out.end(), block.Value.begin(), block.Value.end());
    for (const VersionBlock& child : block.Children) {
        // Padding before a child counts in the parent's length but not in the previous child's,
        // and nothing is padded after the last child.
        PadToDoubleWord(out);
        Append(out, child);
    }
    const std::size_t length = out.size() - start;
    // PutWord keeps only 16 bits, so an oversized value length was already cut above; the value is
    // part of this length, so such a block ends here.
    if (length > 0xFFFF)
        throw std::length_error("a version record block is longer than 65535 bytes");
    // Written by index because the vector may have moved its storage while growing.
    out[start] = static_cast<unsigned char>(length & 0xFF);
    out[start + 1] = static_cast<unsigned char>(length >> 8);
}

std::uint32_t HighLow(std::uint16_t high, std::uint16_t low)
{
    // Versions go in as pairs: 1 and 2 give 0x00010002.
    return static_cast<std::uint32_t>(high) << 16 | low;
}

} // namespace

std::vector<unsigned char> WriteVersionBlock(const VersionBlock& block)
{
    std::vector<unsigned char> out;
    Append(out, block);
    return out;
}

VersionBlock TextBlock(std::u16string key, const std::u16string& text)
{
    VersionBlock block{std::move(key), true, {}, {}};
    for (const char16_t c : text)
        PutWord(block.Value, c);
    PutWord(block.Value, 0);
    return block;
}

VersionBlock VersionInfoBlock(const VersionRecordContent& content)
{
    VersionBlock root{u"VS_VERSION_INFO", false, {}, {}};
    if (content.HasFixedPart) {
        const auto& file = content.FileVersion;
        const auto& product = content.ProductVersion;
        // Thirteen double words, 52 bytes; readers find the fields by position, so the order is
        // fixed.
        for (const std::uint32_t word : {0xFEEF04BDu, // signature
                                         0x00010000u, // structure version 1.0
                                         HighLow(file[0], file[1]), HighLow(file[2], file[3]),
                                         HighLow(product[0], product[1]), HighLow(product[2], product[3]),
                                         0x3Fu,       // VS_FFI_FILEFLAGSMASK
                                         0u,          // no flags: a release build
                                         0u,          // VOS_UNKNOWN: not a Windows file
                                         1u,          // VFT_APP
                                         0u, 0u, 0u}) // subtype, date
            PutDoubleWord(root.Value, word);
    }
    if (!content.StringTables.empty()) {
        VersionBlock strings{u"StringFileInfo", true, {}, {}};
        for (const auto& [name, texts] : content.StringTables) {
            VersionBlock table{name, true, {}, {}};
            for (const auto& [key, text] : texts)
                table.Children.push_back(TextBlock(key, text));
            strings.Children.push_back(std::move(table));
        }
        root.Children.push_back(std::move(strings));
    }
    if (!content.Translations.empty()) {
        VersionBlock translation{u"Translation", false, {}, {}};
        // The language in the low half comes out first: 0x04E40409 becomes 09 04 E4 04.
        for (const std::uint32_t entry : content.Translations)
            PutDoubleWord(translation.Value, entry);
        root.Children.push_back(VersionBlock{u"VarFileInfo", true, {}, {std::move(translation)}});
    }
    return root;
}

} // namespace chronika
