// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/version_record.h"

#include <cstdio>
#include <utility>

namespace chronika {
namespace {

// Turns the raw bytes of a version record into a tree of named blocks and answers queries against
// it. Parse copies the record and has ParseBlock check and read it recursively; the blocks hold
// their keys and the offsets of their values in that copy. QueryValue walks the tree by path, and
// QueryString, Translations and Fixed interpret the bytes it finds. TextsFromVersionRecord
// combines them: the first translation picks the string table that the About texts are read from.
constexpr std::size_t kHeaderSize = 6; // wLength, wValueLength, wType
constexpr std::uint16_t kTextType = 1;
// The layout nests four deep (root, StringFileInfo, table, string); deeper
// nesting is damage, and would only cost stack.
constexpr int kMaxNesting = 8;

// Little-endian, with no bounds check: the caller makes sure that at + 1 is still inside bytes.
std::uint16_t Word(std::span<const unsigned char> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t DoubleWord(std::span<const unsigned char> bytes, std::size_t at)
{
    // The high half is widened before the shift: 0xFEEF promoted to a signed int would be shifted
    // into the sign bit.
    return static_cast<std::uint32_t>(Word(bytes, at))
           | static_cast<std::uint32_t>(Word(bytes, at + 2)) << 16;
}

// Rounds up to a multiple of 4: 38 becomes 40, and 40 stays 40.
std::size_t AlignUp(std::size_t offset)
{
    return (offset + 3) & ~std::size_t{3};
}

// Keys compare like VerQueryValue's: ASCII letters without regard to case.
bool KeyMatches(const std::u16string& key, std::string_view name)
{
    if (name.empty() || key.size() != name.size())
        return false;
    const auto fold = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    for (std::size_t i = 0; i < key.size(); ++i) {
        // The cast keeps a name byte such as 0xE9 at 0xE9; where char is signed it would widen to
        // 0xFFFFFFE9 instead.
        if (fold(key[i]) != fold(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

std::u16string Widen(const std::string& ascii)
{
    return {ascii.begin(), ascii.end()};
}

} // namespace

VersionRecord::VersionRecord(std::vector<unsigned char> bytes, Block root)
    : bytes_(std::move(bytes)), root_(std::move(root))
{
}

std::optional<VersionRecord> VersionRecord::Parse(std::span<const unsigned char> bytes)
{
    // The length word is read before ParseBlock makes its own checks, so it has to be there
    // already.
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    // Bytes after the root block (section or resource padding) are not ours.
    const std::size_t length = Word(bytes, 0);
    if (length > bytes.size())
        return std::nullopt;
    const auto record = bytes.first(length);
    auto root = ParseBlock(record, 0, length, 0);
    if (!root || root->key != u"VS_VERSION_INFO")
        return std::nullopt;
    // Offsets in root count from the start of record, so they hold for this copy too, and the
    // result does not depend on the caller's buffer.
    return VersionRecord({record.begin(), record.end()}, std::move(*root));
}

// Reads the block at offset, which must end by end (its parent's end), then its children by
// recursion. One bad child fails the whole record, as nullopt is handed up from level to level.
// Callers keep offset <= end; otherwise the unsigned end - offset would wrap.
std::optional<VersionRecord::Block> VersionRecord::ParseBlock(std::span<const unsigned char> record,
                                                              std::size_t offset, std::size_t end, int depth)
{
    if (depth > kMaxNesting || end - offset < kHeaderSize)
        return std::nullopt;
    const std::size_t length = Word(record, offset);
    // The lower limit also makes the loop over children move forward: a length of 0 would parse
    // the same child forever.
    if (length < kHeaderSize || length > end - offset)
        return std::nullopt;
    const std::size_t blockEnd = offset + length;
    const std::uint16_t valueLength = Word(record, offset + 2);
    const std::uint16_t type = Word(record, offset + 4);
    if (type > kTextType)
        return std::nullopt;

    Block block;
    std::size_t at = offset + kHeaderSize;
    for (;;) {
        if (blockEnd - at < 2)
            return std::nullopt; // the key runs off the block unterminated
        const char16_t c = Word(record, at);
        at += 2;
        if (c == 0)
            break;
        block.key.push_back(c);
    }

    // For the root, 6 header bytes and 15 characters plus the zero (32 bytes) end at 38, so the
    // value starts at 40; if it has 52 bytes, the children start at 92.
    const std::size_t valueStart = AlignUp(at);
    block.valueSize = std::size_t{valueLength} * (type == kTextType ? 2 : 1);
    // Testing valueStart first keeps blockEnd - valueStart from wrapping.
    if (block.valueSize > 0 && (valueStart > blockEnd || block.valueSize > blockEnd - valueStart))
        return std::nullopt;
    // A block without a value may end before the padding after its key.
    block.valueOffset = block.valueSize > 0 ? valueStart : blockEnd;

    for (std::size_t child = AlignUp(valueStart + block.valueSize); child < blockEnd;) {
        auto parsed = ParseBlock(record, child, blockEnd, depth + 1);
        if (!parsed)
            return std::nullopt;
        block.children.push_back(std::move(*parsed));
        // A child's length leaves out the padding behind it: one at 92 with length 30 ends at 122,
        // and its sibling starts at 124.
        child = AlignUp(child + Word(record, child));
    }
    return block;
}

// Goes down one key per turn and takes the first child that matches; a later sibling of the same
// name is not tried, even if the rest of the path then fails. The span points into bytes_, so it
// must not outlive the record.
std::optional<std::span<const unsigned char>> VersionRecord::QueryValue(std::string_view path) const
{
    if (path.empty() || path.front() != '\\')
        return std::nullopt;
    path.remove_prefix(1);
    const Block* block = &root_;
    while (!path.empty()) {
        const std::size_t cut = path.find('\\');
        const std::string_view name = path.substr(0, cut);
        const Block* next = nullptr;
        for (const Block& child : block->children) {
            if (KeyMatches(child.key, name)) {
                next = &child;
                break;
            }
        }
        if (!next)
            return std::nullopt;
        block = next;
        if (cut == std::string_view::npos)
            break;
        path.remove_prefix(cut + 1);
        if (path.empty())
            return std::nullopt; // a trailing backslash names an empty key
    }
    return std::span<const unsigned char>(bytes_).subspan(block->valueOffset, block->valueSize);
}

std::optional<std::u16string> VersionRecord::QueryString(std::string_view path) const
{
    const auto value = QueryValue(path);
    if (!value)
        return std::nullopt;
    std::u16string text;
    // An odd last byte is half a character and is left out.
    for (std::size_t at = 0; at + 1 < value->size(); at += 2) {
        const char16_t c = Word(*value, at);
        if (c == 0)
            break;
        text.push_back(c);
    }
    return text;
}

std::vector<std::uint32_t> VersionRecord::Translations() const
{
    std::vector<std::uint32_t> entries;
    if (const auto value = QueryValue("\\VarFileInfo\\Translation")) {
        // A remainder of fewer than four bytes gives no entry.
        for (std::size_t at = 0; at + 3 < value->size(); at += 4)
            entries.push_back(DoubleWord(*value, at));
    }
    return entries;
}

std::optional<FixedFileInfo> VersionRecord::Fixed() const
{
    const auto value = QueryValue("\\");
    if (!value || value->size() < kFixedFileInfoSize || DoubleWord(*value, 0) != FixedFileInfo::kSignature)
        return std::nullopt;
    // The words below follow the declaration order of FixedFileInfo; reordering its fields would
    // shift the values without a compile error.
    const auto word = [&](std::size_t index) { return DoubleWord(*value, index * 4); };
    return FixedFileInfo{word(0), word(1), word(2), word(3),  word(4),  word(5), word(6),
                         word(7), word(8), word(9), word(10), word(11), word(12)};
}

AboutTexts TextsFromVersionRecord(const VersionRecord* record)
{
    AboutTexts texts;
    if (!record)
        return texts;

    // "040904E4": language, then code page, of the first translation only.
    std::string table;
    if (const auto translations = record->Translations(); !translations.empty()) {
        char key[9];
        // The bytes 09 04 E4 04 read as 0x04E40409: the low half gives "0409", the high half
        // "04E4". Neither half can exceed four digits, so nine characters hold the key and its
        // zero.
        std::snprintf(key, sizeof key, "%04X%04X", static_cast<unsigned>(translations.front() & 0xFFFF),
                      static_cast<unsigned>(translations.front() >> 16));
        table = key;
    }
    // With no translation list the table name is empty, and so is every string.
    const auto lookUp = [&](const char* name) {
        return record->QueryString("\\StringFileInfo\\" + table + "\\" + name).value_or(u"");
    };

    texts.BuildText = lookUp("FileVersion");
    if (texts.BuildText.empty()) {
        if (const auto fixed = record->Fixed()) {
            char version[48];
            std::snprintf(version, sizeof version, "%u.%u.%u.%u",
                          static_cast<unsigned>(fixed->FileVersionMS >> 16),
                          static_cast<unsigned>(fixed->FileVersionMS & 0xFFFF),
                          static_cast<unsigned>(fixed->FileVersionLS >> 16),
                          static_cast<unsigned>(fixed->FileVersionLS & 0xFFFF));
            texts.BuildText = Widen(version);
        }
    }
    texts.ProductName = lookUp("ProductName");
    texts.Copyright = lookUp("LegalCopyright");
    texts.Licence = lookUp("Comments");
    return texts;
}

} // namespace chronika
