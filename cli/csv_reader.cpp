// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "calendar/failure.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace chronika {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

constexpr std::array<char, 3> DelimiterCandidates{',', ';', '\t'};

// "1 MiB (1048576 bytes)", or "4096 bytes" for a limit of no whole MiB.
std::string LimitText(std::size_t bytes)
{
    constexpr std::size_t MiB = std::size_t{1} << 20;
    const std::string exact = std::to_string(bytes) + " bytes";
    return bytes % MiB == 0 ? std::to_string(bytes / MiB) + " MiB (" + exact + ")" : exact;
}

} // namespace

CsvReader::CsvReader(ByteSource source, std::size_t maxRecordBytes, char delimiter)
    : source_(std::move(source)), maxRecordBytes_(maxRecordBytes),
      // A record of the longest length fits with its CRLF; and a byte-order
      // mark fits however small a buffer a test asks for.
      capacity_(std::max<std::size_t>(maxRecordBytes, ByteOrderMark.size()) + 2),
      // The stop byte behind the last byte read, and room for the field
      // scan's reads of a block past it (zeroed: never read uninitialised).
      buffer_(std::make_unique<char[]>(capacity_ + 1 + ScanBlockBytes)), delimiter_(delimiter)
{
    buffer_[0] = '\n';
}

bool CsvReader::ReadRecord()
{
    if (!started_) {
        started_ = true;
        SkipByteOrderMark();
        if (delimiter_ == 0) {
            FindDelimiter();
        }
        for (const unsigned char c : {static_cast<unsigned char>(delimiter_),
                                      static_cast<unsigned char>('\n'), static_cast<unsigned char>('\r')}) {
            fieldEnds_[c] = true;
        }
    }
    overlong_ = false;
    for (;;) {
        switch (ScanRecord()) {
        case Scan::Record:
            recordRead_ = true;
            return true;
        case Scan::BlankLine:
            break;
        case Scan::NeedMore:
            // A whole buffer of one record: past the limit. The header line
            // names the columns and cannot be done without.
            if (end_ - begin_ == capacity_ && recordRead_) {
                recordLine_ = nextLine_;
                fields_.clear();
                recordText_ = {};
                SkipOverlongRecord();
                overlong_ = true;
                return true;
            }
            Refill();
            break;
        case Scan::EndOfInput:
            fields_.clear();
            return false;
        }
    }
}

void CsvReader::SkipByteOrderMark()
{
    while (end_ - begin_ < ByteOrderMark.size() && !sourceDone_) {
        Refill();
    }
    if (std::string_view(buffer_.get() + begin_, end_ - begin_).starts_with(ByteOrderMark)) {
        begin_ += ByteOrderMark.size();
        hadByteOrderMark_ = true;
    }
}

// The fields of a record from p on when it holds no quote before its line
// break: sixteen bytes a step, every field end a bit of the step's mask, so
// a record of short fields costs a few steps rather than one search a field.
// Returns the byte that ends the record (its line break, or the stop byte at
// the end of the data), or nullptr at a quote: such a record is scanned
// field by field. Reads up to a block past the stop byte.
const char* CsvReader::ScanUnquoted(const char* p)
{
#if defined(__SSE2__)
    const __m128i delimiter = _mm_set1_epi8(delimiter_);
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i quote = _mm_set1_epi8('"');
    const char* fieldStart = p;
    for (;; p += ScanBlockBytes) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto mask = [&block](__m128i bytes) {
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, bytes)));
        };
        const unsigned stops = mask(lineFeed) | mask(carriageReturn) | mask(quote);
        // Only the delimiters before the first stop belong to this record.
        const unsigned beforeStop = stops == 0 ? ~0U : (stops & (0U - stops)) - 1;
        for (unsigned ends = mask(delimiter) & beforeStop; ends != 0; ends &= ends - 1) {
            const char* const end = p + std::countr_zero(ends);
            fields_.emplace_back(fieldStart, static_cast<std::size_t>(end - fieldStart));
            fieldStart = end + 1;
        }
        if (stops != 0) {
            const char* const stop = p + std::countr_zero(stops);
            if (*stop == '"') {
                return nullptr;
            }
            fields_.emplace_back(fieldStart, static_cast<std::size_t>(stop - fieldStart));
            return stop;
        }
    }
#else
    static_cast<void>(p);
    return nullptr;
#endif
}

// The first delimiter or line break from p on; the stop byte at the end of
// the data ends the search at the latest.
const char* CsvReader::FieldEnd(const char* p) const noexcept
{
#if defined(__SSE2__)
    // Sixteen bytes a step: three comparisons and a mask, where a byte at a
    // time costs a load and a test each (the rows of a register are mostly
    // short fields, so the block's cost counts more than its width).
    const __m128i delimiter = _mm_set1_epi8(delimiter_);
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    for (;;) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i ends = _mm_or_si128(
            _mm_cmpeq_epi8(block, delimiter),
            _mm_or_si128(_mm_cmpeq_epi8(block, lineFeed), _mm_cmpeq_epi8(block, carriageReturn)));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(ends));
        if (mask != 0) {
            return p + std::countr_zero(mask);
        }
        p += ScanBlockBytes;
    }
#else
    while (!fieldEnds_[static_cast<unsigned char>(*p)]) {
        ++p;
    }
    return p;
#endif
}

// Counts the candidates on the first line outside quotes; a quoted line
// break does not end it. Reads until the line is whole: a first line that
// does not fit the buffer fails as any record longer than it would, rather
// than choosing the delimiter from a part of the line.
void CsvReader::FindDelimiter()
{
    std::array<std::size_t, DelimiterCandidates.size()> counts{};
    for (;;) {
        counts = {};
        bool quoted = false;
        bool lineEnded = false;
        for (std::size_t i = begin_; i < end_ && !lineEnded; ++i) {
            const char c = buffer_[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && (c == '\n' || c == '\r')) {
                lineEnded = true;
            } else if (!quoted) {
                for (std::size_t k = 0; k < DelimiterCandidates.size(); ++k) {
                    counts[k] += c == DelimiterCandidates[k] ? 1 : 0;
                }
            }
        }
        if (lineEnded || sourceDone_) {
            break;
        }
        Refill(); // throws "record longer than" once the buffer is full
    }
    const auto most = std::ranges::max_element(counts); // the first of equals: the comma
    delimiter_ = *most == 0 ? ',' : DelimiterCandidates[static_cast<std::size_t>(most - counts.begin())];
}

// Moves the unconsumed bytes (part of one record) to the front of the
// buffer and reads more behind them.
void CsvReader::Refill()
{
    char* const data = buffer_.get();
    if (begin_ > 0) {
        std::memmove(data, data + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        data[end_] = '\n';
    }
    if (end_ == capacity_) {
        const std::string limit = "record longer than " + LimitText(maxRecordBytes_);
        if (scanInQuotes_) {
            ThrowSyntax(nextLine_, (limit + "; is the quote opened on line " + std::to_string(scanQuoteLine_)
                                    + " closed?")
                                       .c_str());
        }
        ThrowSyntax(nextLine_, limit.c_str());
    }
    const std::size_t read = source_(data + end_, capacity_ - end_);
    if (read == 0) {
        sourceDone_ = true;
    }
    end_ += read;
    // A stop byte behind the data: the field scan needs no bound check.
    data[end_] = '\n';
}

// Reads past a record longer than the buffer, from its start at begin_ to
// the start of the next record, letting its bytes go as they are read. Its
// fields are followed as ScanFields reads them, so that a line break inside
// quotes does not end it; the leniencies are the same (a quote inside an
// unquoted field is kept, "" inside quotes is one quote), and text after a
// closing quote, which ScanFields refuses, counts as unquoted here, where
// the record fails anyway.
void CsvReader::SkipOverlongRecord()
{
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterCarriageReturn };
    State state = State::FieldStart;
    std::uint64_t line = nextLine_;
    std::uint64_t quoteLine = line;
    for (;;) {
        const char* const data = buffer_.get();
        const char* const e = data + end_;
        for (const char* p = data + begin_; p < e; ++p) {
            const char c = *p;
            if (state == State::AfterCarriageReturn) {
                begin_ = static_cast<std::size_t>(p - data) + (c == '\n' ? 1 : 0);
                nextLine_ = line + 1;
                return;
            }
            if (state == State::Quoted) {
                if (c == '"') {
                    state = State::QuoteInQuoted;
                } else if (c == '\n') {
                    ++line;
                }
                continue;
            }
            if (c == '\n') {
                begin_ = static_cast<std::size_t>(p + 1 - data);
                nextLine_ = line + 1;
                return;
            }
            if (c == '\r') {
                state = State::AfterCarriageReturn; // and an LF, perhaps in the next block
            } else if (c == delimiter_) {
                state = State::FieldStart;
            } else if (c == '"' && state == State::FieldStart) {
                state = State::Quoted;
                quoteLine = line;
            } else if (c == '"' && state == State::QuoteInQuoted) {
                state = State::Quoted; // the second of a pair
            } else {
                state = State::Unquoted;
            }
        }
        begin_ = end_;
        if (sourceDone_) {
            if (state == State::Quoted) {
                ThrowSyntax(quoteLine,
                            ("quoted field not closed by the end of the input (the record from line "
                             + std::to_string(recordLine_) + " on is longer than "
                             + LimitText(maxRecordBytes_) + ")")
                                .c_str());
            }
            nextLine_ = line + 1;
            return;
        }
        Refill();
    }
}

std::string CsvReader::OverlongReason() const
{
    return "the record is longer than " + LimitText(maxRecordBytes_) + ", the limit of one record";
}

// The fields of a record from p on, one at a time, quoted or not. Counts
// the line breaks inside quotes into line and notes in quoted whether a field
// was quoted. Returns the byte that ends the record, or nullptr when the
// buffer holds only part of it.
const char* CsvReader::ScanFields(const char* p, std::uint64_t& line, bool& quoted)
{
    const char* const e = buffer_.get() + end_;
    for (;;) {
        if (p < e && *p == '"') {
            quoted = true;
            const std::uint64_t quoteLine = line;
            const char* const start = ++p;
            bool doubled = false;
            for (;;) {
                const auto* quote = static_cast<const char*>(std::memchr(p, '"', e - p));
                line += std::count(p, quote ? quote : e, '\n');
                // Without the byte after a quote it is unknown whether the
                // quote closes the field or is the first of a pair.
                if (!quote || (quote + 1 == e && !sourceDone_)) {
                    if (sourceDone_) {
                        ThrowSyntax(quoteLine, "quoted field not closed by the end of the input");
                    }
                    scanInQuotes_ = true;
                    scanQuoteLine_ = quoteLine;
                    return nullptr;
                }
                if (quote + 1 < e && quote[1] == '"') {
                    doubled = true;
                    p = quote + 2;
                    continue;
                }
                fields_.emplace_back(start, quote - start);
                if (doubled) {
                    doubledQuoteFields_.push_back(fields_.size() - 1);
                }
                p = quote + 1;
                break;
            }
            if (p < e && *p == delimiter_) {
                ++p;
                continue;
            }
            if (p < e && *p != '\r' && *p != '\n') {
                ThrowSyntax(line, "text after the closing quote of a field");
            }
        } else {
            const char* const start = p;
            p = FieldEnd(p);
            if (p == e && !sourceDone_) {
                return nullptr;
            }
            fields_.emplace_back(start, p - start);
            if (p < e && *p == delimiter_) {
                ++p;
                continue;
            }
        }
        break; // at the line break that ends the record, or the end of the input
    }
    return p;
}

// Scans one record from begin_. A record that the buffer holds only in part
// gives NeedMore and is scanned again from its start after a refill, so a
// scan changes nothing until it has seen the whole record.
CsvReader::Scan CsvReader::ScanRecord()
{
    char* const data = buffer_.get();
    const char* p = data + begin_;
    const char* const e = data + end_;
    if (p == e) {
        return sourceDone_ ? Scan::EndOfInput : Scan::NeedMore;
    }
    if (*p == '\n' || *p == '\r') {
        if (*p == '\r' && p + 1 == e && !sourceDone_) {
            return Scan::NeedMore; // CR, and perhaps an LF still to come
        }
        begin_ += (*p == '\r' && p + 1 < e && p[1] == '\n') ? 2 : 1;
        ++nextLine_;
        return Scan::BlankLine;
    }

    fields_.clear();
    doubledQuoteFields_.clear();
    scanInQuotes_ = false;
    bool quoted = false;
    std::uint64_t line = nextLine_;
    // Most records hold no quote at all: one pass finds their fields.
    if (const char* const stop = ScanUnquoted(p)) {
        if (stop == e && !sourceDone_) {
            return Scan::NeedMore;
        }
        p = stop;
    } else {
        fields_.clear();
        p = ScanFields(p, line, quoted);
        if (p == nullptr) {
            return Scan::NeedMore;
        }
    }
    if (p < e) {
        if (*p == '\r') {
            if (p + 1 == e && !sourceDone_) {
                return Scan::NeedMore;
            }
            p += (p + 1 < e && p[1] == '\n') ? 2 : 1;
        } else {
            ++p;
        }
        ++line;
    }

    const char* const recordEnd = fields_.back().data() + fields_.back().size();
    recordText_ =
        quoted ? std::string_view{}
               : std::string_view(data + begin_, static_cast<std::size_t>(recordEnd - (data + begin_)));
    // The record is whole: undouble its quotes in place, which only shortens.
    for (const std::size_t index : doubledQuoteFields_) {
        const std::string_view field = fields_[index];
        char* const out = data + (field.data() - data);
        std::size_t length = 0;
        for (std::size_t i = 0; i < field.size(); ++i) {
            out[length++] = field[i];
            if (field[i] == '"') {
                ++i; // the second quote of the pair
            }
        }
        fields_[index] = std::string_view(out, length);
    }
    recordLine_ = nextLine_;
    nextLine_ = line;
    begin_ = static_cast<std::size_t>(p - data);
    return Scan::Record;
}

void CsvReader::ThrowSyntax(std::uint64_t line, const char* what) const
{
    throw Failure("line " + std::to_string(line) + ": " + what);
}

} // namespace chronika
