// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/gedcom_lines.h"

#include <algorithm>
#include <cstring>

namespace chronika::tree {

// Cuts a stream of GEDCOM bytes into lines, and a line into level, xref, tag and value. The
// sources hand out bytes through Read, where 0 means the end; LineSplitter gathers them in one
// buffer, and Next searches it for a break, calling Fill for more until it has a line. The text it
// gives is a view into that buffer or into the kept head of an overlong line, so it must be used
// or copied before the next call. Offsets count bytes of the file, also when UTF-16 was decoded on
// the way. ParseGedcomLine works on such a text alone and keeps no state.
LineSplitter::LineSplitter(ByteSource& source, std::uint64_t startOffset, bool utf16, std::uint64_t sizeHint)
    : source_(source), utf16_(utf16), offset_(startOffset)
{
    // A small file gets a small buffer (the fuzzer reads thousands a second);
    // it grows when a line needs it.
    buffer_.resize(static_cast<std::size_t>(std::clamp<std::uint64_t>(sizeHint + 1, 4096, PieceBytes)));
}

// Moves the unread bytes to the front and reads more behind them. Indexes into the buffer are void
// afterwards, so callers search again from pos_.
bool LineSplitter::Fill()
{
    // The remembered places are indexes from before the move, and a "none found" no longer holds
    // once bytes are added.
    nextOther_ = Unknown;
    nextNul_ = Unknown;
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    // Still full after the move means that one unfinished line fills the buffer, so it doubles, as
    // from 4096 to 8192, up to a cap.
    if (end_ == buffer_.size()) {
        buffer_.resize(std::min(buffer_.size() * 2, MaxLineBytes + PieceBytes));
    }
    const std::size_t read = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
    if (read == 0) {
        atEnd_ = true;
        return false;
    }
    end_ += read;
    return true;
}

// Gives end_ when the character is not in the buffer. That too is remembered, so a character the
// file never uses is searched for once a fill, not once a line.
std::size_t LineSplitter::NextOf(char c, std::size_t from, std::size_t& next) const noexcept
{
    // `next` was found from an earlier `from`: still the first one unless
    // the line has passed it.
    if (next == Unknown || next < from) {
        const auto* found = static_cast<const char*>(std::memchr(buffer_.data() + from, c, end_ - from));
        next = found != nullptr ? static_cast<std::size_t>(found - buffer_.data()) : end_;
    }
    return next;
}

// Gives the place of the first CR or LF from `from` on, or end_ for none, and notes in nul_
// whether a NUL comes before it.
std::size_t LineSplitter::BreakIn(std::size_t from) noexcept
{
    // The file's own break, the other one and a NUL, each by memchr: each
    // byte is looked at three times at most, whatever the ending.
    const char usual = ending_ == LineEnding::Cr ? '\r' : '\n';
    const char other = ending_ == LineEnding::Cr ? '\n' : '\r';
    // Once the file proves to end its lines with CR, the other break is LF, and the place
    // remembered for CR would be wrong.
    if (other != otherBreak_) {
        otherBreak_ = other;
        nextOther_ = Unknown;
    }
    const auto* found = static_cast<const char*>(std::memchr(buffer_.data() + from, usual, end_ - from));
    const std::size_t own = found != nullptr ? static_cast<std::size_t>(found - buffer_.data()) : end_;
    const std::size_t at = std::min(own, NextOf(other, from, nextOther_));
    // A NUL behind the break belongs to a later line: with a NUL at 2 and the break at 4 it
    // counts, with the NUL at 6 it does not.
    nul_ = NextOf('\0', from, nextNul_) < at;
    return at;
}

// Expects a break at `at`, and a CR that ends the buffer only when no more bytes can come. The
// first break seen settles the file's usual ending; that steers only how BreakIn searches, so
// mixed breaks are still found.
std::size_t LineSplitter::BreakLength(std::size_t at)
{
    const bool crLf = buffer_[at] == '\r' && at + 1 < end_ && buffer_[at + 1] == '\n';
    if (!endingKnown_) {
        endingKnown_ = true;
        ending_ = buffer_[at] == '\n' ? LineEnding::Lf : crLf ? LineEnding::CrLf : LineEnding::Cr;
    }
    return crLf ? 2 : 1;
}

std::uint64_t LineSplitter::FileBytes(std::string_view decoded) const noexcept
{
    if (!utf16_) {
        return decoded.size();
    }
    // Each character is one UTF-16 unit of two bytes, one beyond U+FFFF two.
    std::uint64_t units = 0;
    for (const char c : decoded) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes that continue a character are not counted, and a lead byte from 0xF0 on counts
        // twice. An é, two bytes in UTF-8, makes one unit and 2 bytes; U+1F600, four bytes in
        // UTF-8, makes two units and 4 bytes.
        units += (byte & 0xC0) != 0x80;
        units += byte >= 0xF0;
    }
    return 2 * units;
}

// Drops bytes up to and with the next break, piece by piece, so the buffer need not hold the line.
// The offset grows with each piece dropped and ends where the next line starts.
void LineSplitter::SkipRestOfLine()
{
    for (;;) {
        const std::size_t at = BreakIn(pos_);
        if (at < end_) {
            // The bytes before the CR are counted now and the CR later, together with its LF if
            // one follows.
            if (buffer_[at] == '\r' && at + 1 == end_ && !atEnd_) {
                // Is a LF next? Keep the CR and read on.
                offset_ += FileBytes({buffer_.data() + pos_, at - pos_});
                pos_ = at;
                Fill();
                continue;
            }
            const std::size_t through = at + BreakLength(at);
            offset_ += FileBytes({buffer_.data() + pos_, through - pos_});
            pos_ = through;
            return;
        }
        offset_ += FileBytes({buffer_.data() + pos_, end_ - pos_});
        pos_ = end_;
        if (atEnd_ || !Fill()) {
            return;
        }
    }
}

// Returns false only when the source has ended and nothing is left over.
bool LineSplitter::Next(RawLine& line)
{
    for (;;) {
        const std::size_t at = BreakIn(pos_);
        if (at < end_) {
            // Without this a CR LF split between two reads would count as two breaks and give an
            // empty line that is not in the file.
            if (buffer_[at] == '\r' && at + 1 == end_ && !atEnd_) {
                Fill(); // is a LF next?
                continue;
            }
            const std::size_t through = at + BreakLength(at);
            line.Text = {buffer_.data() + pos_, at - pos_};
            line.Number = ++number_;
            // The break is counted too, so End is where the next line starts: AB with CR LF at
            // offset 100 ends at 104, or at 108 in UTF-16.
            offset_ += FileBytes({buffer_.data() + pos_, through - pos_});
            line.End = offset_;
            line.Overlong = false;
            line.HasNul = nul_;
            pos_ = through;
            return true;
        }
        if (end_ - pos_ >= MaxLineBytes) {
            // The head is copied before the rest is skipped, since skipping refills the buffer
            // over it. HasNul tells of this head only.
            overlongHead_.assign(buffer_.data() + pos_, OverlongHeadBytes);
            line.HasNul = overlongHead_.find('\0') != std::string::npos;
            line.Number = ++number_;
            SkipRestOfLine();
            line.Text = overlongHead_;
            line.End = offset_;
            line.Overlong = true;
            return true;
        }
        if (atEnd_) {
            // A file that ends with a break has no further, empty line after it.
            if (pos_ == end_) {
                return false;
            }
            line.Text = {buffer_.data() + pos_, end_ - pos_}; // the last line, without a break
            line.Number = ++number_;
            offset_ += FileBytes(line.Text);
            line.End = offset_;
            line.Overlong = false;
            line.HasNul = nul_;
            pos_ = end_;
            return true;
        }
        // The result is not needed: at the end Fill sets atEnd_, and the next pass gives the last
        // line or stops.
        Fill();
    }
}

std::size_t BytesSource::Read(char* into, std::size_t most)
{
    const std::size_t count = std::min(most, bytes_.size());
    std::memcpy(into, bytes_.data(), count);
    bytes_.remove_prefix(count);
    return count;
}

// Gives the first bytes, then the rest, never both in one call. With 10 first bytes a call for
// 4096 returns 10, which Fill takes as a short read and not as the end.
std::size_t PrefixedSource::Read(char* into, std::size_t most)
{
    if (given_ < first_.size()) {
        const std::size_t count = std::min(most, first_.size() - given_);
        std::memcpy(into, first_.data() + given_, count);
        given_ += count;
        return count;
    }
    return rest_.Read(into, most);
}

std::size_t Utf16Source::Read(char* into, std::size_t most)
{
    // A read that decodes to no text yet must not return 0, which would be taken for the end, so
    // it reads on until there is text or the input is over.
    while (given_ == decoded_.size() && !atEnd_) {
        decoded_.clear();
        given_ = 0;
        // As much as is asked for: a small file gets a small buffer.
        const std::size_t want = std::clamp<std::size_t>(most, 2, PieceBytes);
        if (raw_.size() < want) {
            raw_.resize(want);
        }
        const std::size_t read = utf16_.Read(raw_.data(), want);
        if (read == 0) {
            // Finish may still add text, which is handed out below before a later call returns 0.
            decoder_.Finish(decoded_);
            atEnd_ = true;
        } else {
            decoder_.Append(decoded_, {raw_.data(), read});
        }
    }
    // Text beyond what was asked for stays in decoded_ for the next call.
    const std::size_t count = std::min(most, decoded_.size() - given_);
    std::memcpy(into, decoded_.data() + given_, count);
    given_ += count;
    return count;
}

// Reads a line such as "0 @I1@ INDI" into level 0, xref I1, tag INDI and an empty value. The parts
// are views into the text and live no longer than it does. After a fault the line may be partly
// filled, so its parts count only with None.
LineFault ParseGedcomLine(std::string_view text, GedcomLine& line) noexcept
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    // Tags and xrefs are ASCII: the tree keeps them as they are.
    const auto isPrintable = [](char c) { return c > ' ' && c < '\x7F'; };
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i])) {
            ++i;
        }
    };
    skipBlanks();
    if (i == text.size()) {
        return LineFault::Blank;
    }
    const std::size_t levelStart = i;
    int level = 0;
    // Stops after a third digit, which is enough to refuse the level below and keeps the number
    // from overflowing: 99 passes, 100 does not.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - levelStart < 3) {
        level = level * 10 + (text[i] - '0');
        ++i;
    }
    if (i == levelStart || i - levelStart > 2) {
        return LineFault::NoLevel;
    }
    if (i == text.size()) {
        return LineFault::NoTag;
    }
    if (!isBlank(text[i])) {
        return LineFault::NoLevel;
    }
    skipBlanks();
    line.Level = level;
    line.Xref = {};
    if (i < text.size() && text[i] == '@') {
        const std::size_t close = text.find('@', i + 1);
        // An xref without its closing @ or with nothing between the two is refused.
        if (close == std::string_view::npos || close == i + 1) {
            return LineFault::BadXref;
        }
        line.Xref = text.substr(i + 1, close - i - 1);
        // Bytes beyond ASCII fail whether char is signed or not: negative they are below the
        // blank, positive above the limit.
        if (!std::all_of(line.Xref.begin(), line.Xref.end(), isPrintable)) {
            return LineFault::BadXref;
        }
        i = close + 1;
        if (i < text.size() && !isBlank(text[i])) {
            return LineFault::BadXref;
        }
        skipBlanks();
    }
    const std::size_t tagStart = i;
    bool printable = true;
    // Runs on past a bad byte to the next blank, so a tag is judged whole and an empty one is told
    // apart as NoTag.
    while (i < text.size() && !isBlank(text[i])) {
        printable = printable && isPrintable(text[i]);
        ++i;
    }
    if (i == tagStart) {
        return LineFault::NoTag;
    }
    if (!printable) {
        return LineFault::BadTag;
    }
    line.Tag = text.substr(tagStart, i - tagStart);
    // One blank parts the tag from its value; any more belong to the value
    // (a CONC's text may begin with one).
    line.Value = i < text.size() ? text.substr(i + 1) : std::string_view{};
    return LineFault::None;
}

} // namespace chronika::tree
