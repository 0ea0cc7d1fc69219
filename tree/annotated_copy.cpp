// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/annotated_copy.h"

#include <cstdint>

#include "calc/utf8.h"
#include "calendar/failure.h"

namespace chronika::tree {

namespace {

// Copies a family tree file byte for byte and inserts estimated births behind the records of the
// people concerned. AnnotatedCopy walks the estimates in file order, copies the original up to
// each record end and adds three lines through AppendLine. AppendLine flattens the text to one
// line and passes it to AppendEncoded, which converts UTF-8 to the encoding of the file. Only
// inserted text is converted; the original bytes pass through untouched.
std::string_view LineBreak(LineEnding ending) noexcept
{
    switch (ending) {
    case LineEnding::CrLf:
        return "\r\n";
    case LineEnding::Cr:
        return "\r";
    case LineEnding::Lf:
        break;
    }
    return "\n";
}

void PutUtf16(std::string& out, char16_t unit, bool bigEndian)
{
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// A UTF-8 text in the file's encoding.
void AppendEncoded(std::string& out, std::string_view text, TreeEncoding encoding)
{
    switch (encoding) {
    case TreeEncoding::Utf8:
    case TreeEncoding::Utf8Bom:
        out += text;
        return;
    case TreeEncoding::Utf16LE:
    case TreeEncoding::Utf16BE: {
        const bool bigEndian = encoding == TreeEncoding::Utf16BE;
        for (const char32_t code : Utf32FromUtf8(text)) {
            if (code < 0x10000) {
                PutUtf16(out, static_cast<char16_t>(code), bigEndian);
            } else {
                // Beyond 16 bits a character takes a surrogate pair: U+1F600 has offset 0xF600,
                // whose upper bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
                const char32_t offset = code - 0x10000;
                PutUtf16(out, static_cast<char16_t>(0xD800 + (offset >> 10)), bigEndian);
                PutUtf16(out, static_cast<char16_t>(0xDC00 + (offset & 0x3FF)), bigEndian);
            }
        }
        return;
    }
    case TreeEncoding::Latin1:
    case TreeEncoding::Ansel: {
        // ANSEL's upper half is diacritics and special letters, not
        // Latin-1: only ASCII passes there.
        const char32_t highest = encoding == TreeEncoding::Latin1 ? 0xFF : 0x7F;
        for (const char32_t code : Utf32FromUtf8(text)) {
            out += code <= highest ? static_cast<char>(code) : '?';
        }
        return;
    }
    }
}

bool EndsWithLineBreak(std::string_view bytes, TreeEncoding encoding) noexcept
{
    const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    // In little-endian order a line feed is 0A 00, so the break is the byte before the final zero.
    if (encoding == TreeEncoding::Utf16LE) {
        return bytes.size() >= 2 && bytes.back() == '\0' && isBreak(bytes[bytes.size() - 2]);
    }
    return !bytes.empty() && isBreak(bytes.back());
}

// One line of the tree in the file's encoding and line break; a note on
// one line, its line breaks taken for blanks.
void AppendLine(std::string& out, std::string_view line, const FamilyTree& tree)
{
    // A break left inside a note would start a new GEDCOM line without a level number; CR LF
    // becomes two blanks.
    std::string oneLine(line);
    for (char& c : oneLine) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    AppendEncoded(out, oneLine, tree.Encoding);
    AppendEncoded(out, LineBreak(tree.Ending), tree.Encoding);
}

} // namespace

std::string AnnotatedCopy(std::string_view original, const FamilyTree& tree,
                          std::span<const BirthEstimate> estimates)
{
    const bool v7 = tree.Version == GedcomVersion::V7;
    std::string out;
    out.reserve(original.size() + estimates.size() * 160);
    std::uint64_t copied = 0;
    for (const BirthEstimate& estimate : estimates) {
        const std::uint64_t end = tree.People.at(estimate.Person).RecordEnd;
        // Both tests protect the substr below: with end before copied the unsigned difference
        // would wrap round, and an end past the file means the tree was not read from these bytes.
        if (end < copied || end > original.size()) {
            throw Failure("the estimates are not in the order of the people of the tree");
        }
        out.append(original.substr(copied, end - copied));
        copied = end;
        // A record that ends the file without a line break gets one first.
        if (!EndsWithLineBreak(original.substr(0, end), tree.Encoding)) {
            AppendEncoded(out, LineBreak(tree.Ending), tree.Encoding);
        }
        // The new lines start at level 1, so they belong to the person whose record was just
        // copied.
        AppendLine(out, "1 BIRT", tree);
        AppendLine(out, "2 DATE " + estimate.Date, tree);
        AppendLine(out, (v7 ? "3 PHRASE " : "2 NOTE ") + estimate.Note, tree);
    }
    // The rest after the last annotated record; with no estimates this is the whole file.
    out.append(original.substr(copied));
    return out;
}

} // namespace chronika::tree
