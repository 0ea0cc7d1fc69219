// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of a GEDCOM file, read in pieces, and the parts of one line.
//
//   <blanks> level <blank> [@xref@ <blank>] tag [<blank> value] <line break>
//   "  1 NAME John /Smith/"   level 1, tag NAME, value "John /Smith/"
//   "0 @I1@ INDI"             level 0, xref "I1", tag INDI
//
// A line break is LF, CR LF or CR; the first line's break names the file's
// ending, and any of the three ends a line wherever it comes (a CR alone in
// an LF file too). A UTF-16 file is decoded to UTF-8 before it is split,
// and the line's end is still counted in the file's own bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tree/family_tree.h"
#include "tree/text_decoding.h"

namespace chronika::tree {

// Where the file's bytes come from, a piece at a time.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `most` bytes into `into`; 0 at the end. Throws Failure when the
    // bytes cannot be read.
    virtual std::size_t Read(char* into, std::size_t most) = 0;
};

// The longest line kept whole. GEDCOM allows 255 characters, but programs
// write notes of many thousand on one line; beyond 1 MiB only the line's
// beginning (its level, xref and tag) is read.
inline constexpr std::size_t MaxLineBytes = std::size_t{1} << 20;
// The piece read at a time, and so how often progress is told.
inline constexpr std::size_t PieceBytes = std::size_t{4} << 20;
// How much of an overlong line is kept to read its level, xref and tag.
inline constexpr std::size_t OverlongHeadBytes = 4096;

struct RawLine {
    std::string_view Text; // without its line break, UTF-8 for a UTF-16 file
    LineNumber Number = 0;
    std::uint64_t End = 0; // the file's byte just after the line break
    bool Overlong = false; // longer than MaxLineBytes: Text is its beginning
    bool HasNul = false;   // a NUL byte in Text
};

// Splits the bytes after the byte-order mark into lines. Memory: one buffer
// of up to MaxLineBytes + PieceBytes, whatever the file's size.
class LineSplitter {
public:
    // `startOffset`: the byte-order mark's length; `utf16`: the source gives
    // UTF-8 decoded from UTF-16, two bytes of the file for each UTF-16 unit.
    LineSplitter(ByteSource& source, std::uint64_t startOffset, bool utf16, std::uint64_t sizeHint);

    // The next line; false at the end. The line's text stays valid until
    // the next call.
    bool Next(RawLine& line);
    // The first line break seen (LF when none).
    LineEnding Ending() const noexcept { return ending_; }
    LineNumber LastNumber() const noexcept { return number_; }

private:
    bool Fill(); // false at the end of the source
    // The line break from `from` on, end_ when none; notes a NUL before it.
    std::size_t BreakIn(std::size_t from) noexcept;
    // The first `c` from `from` on, end_ when none, kept in `next` for the
    // next lines: a file has few or no bytes of the other break or NUL, and
    // each is looked for once per piece, not once per line.
    std::size_t NextOf(char c, std::size_t from, std::size_t& next) const noexcept;
    std::uint64_t FileBytes(std::string_view decoded) const noexcept;
    void SkipRestOfLine(); // of an overlong line, up to and past its break
    std::size_t BreakLength(std::size_t at);

    ByteSource& source_;
    bool utf16_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool endingKnown_ = false;
    LineEnding ending_ = LineEnding::Lf;
    std::uint64_t offset_; // of pos_ in the file
    LineNumber number_ = 0;
    std::string overlongHead_;
    bool nul_ = false; // in the line BreakIn last looked at
    static constexpr std::size_t Unknown = static_cast<std::size_t>(-1);
    char otherBreak_ = '\r';          // the break that is not the file's own
    std::size_t nextOther_ = Unknown; // NextOf's: reset when the buffer moves
    std::size_t nextNul_ = Unknown;
};

// A source over bytes at hand.
class BytesSource : public ByteSource {
public:
    explicit BytesSource(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Read(char* into, std::size_t most) override;

private:
    std::string_view bytes_;
};

// A source that gives `first` (bytes already read) and then `rest`.
class PrefixedSource : public ByteSource {
public:
    PrefixedSource(std::string first, ByteSource& rest) : first_(std::move(first)), rest_(rest) {}
    std::size_t Read(char* into, std::size_t most) override;

private:
    std::string first_;
    std::size_t given_ = 0;
    ByteSource& rest_;
};

// UTF-8 decoded from a UTF-16 source.
class Utf16Source : public ByteSource {
public:
    Utf16Source(ByteSource& utf16, bool bigEndian) : utf16_(utf16), decoder_(bigEndian) {}
    std::size_t Read(char* into, std::size_t most) override;

private:
    ByteSource& utf16_;
    Utf16Decoder decoder_;
    std::string raw_;
    std::string decoded_; // waiting to be given
    std::size_t given_ = 0;
    bool atEnd_ = false;
};

// The parts of one line, views of its text.
struct GedcomLine {
    int Level = 0;
    std::string_view Xref; // without its @s; empty for none
    std::string_view Tag;
    std::string_view Value;
};

enum class LineFault {
    None,
    Blank,   // nothing but blanks: passed by silently
    Nul,     // a NUL byte (RawLine::HasNul: the splitter finds it)
    NoLevel, // does not begin with a level number (0-99) and a blank
    BadXref, // an @ that is not closed, an empty @@, or a blank or a byte
             // that is not printable ASCII inside
    NoTag,
    BadTag, // a byte that is not printable ASCII in the tag
};

// The line splitter has looked for NUL bytes already (RawLine::HasNul).
LineFault ParseGedcomLine(std::string_view text, GedcomLine& line) noexcept;

} // namespace chronika::tree
