// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Streaming reader of comma-separated records (RFC 4180). A field in double
// quotes may hold commas, line breaks and doubled quotes (""); a record ends
// at CRLF, LF or a lone CR. The input passes through one fixed buffer, so
// memory stays flat however long the input is; the buffer is also the limit
// on the length of one record. A record longer than that (the header line
// aside, which fails the input) is read past, its bytes let go as they come,
// and given as an overlong record with no fields: the records after it are
// read as ever. Its end is found as the reader finds any record's, outside
// quotes; a quote it opens that the input never closes fails the input.
//
// The delimiter is the comma, another byte given, or found on the first line:
// of the comma, the semicolon and the tab, the one it holds most often
// outside quotes (a comma when it holds none), as spreadsheets set to
// European regional settings write ";".
//
// Leniency, chosen for hand-made registers: a quote inside an unquoted field
// is kept as it stands (Smith "Jack" John), blank lines are skipped and a
// UTF-8 byte-order mark at the start is dropped. Strict where a mistake would
// shift fields: a quoted field left open, or text after a closing quote.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chronika {

class CsvReader {
public:
    // Fills buffer with up to capacity bytes and returns how many; 0 means
    // the end of the input. Read errors are thrown.
    using ByteSource = std::function<std::size_t(char* buffer, std::size_t capacity)>;

    static constexpr std::size_t DefaultMaxRecordBytes = std::size_t{1} << 20;

    // delimiter 0: found on the first line.
    explicit CsvReader(ByteSource source, std::size_t maxRecordBytes = DefaultMaxRecordBytes,
                       char delimiter = ',');

    // Reads the next record; false at the end of the input. Throws
    // Failure("line N: ...") for input that is not CSV.
    bool ReadRecord();

    // Whether the last record read was longer than the limit: it has no
    // fields, and OverlongReason says why.
    bool RecordOverlong() const noexcept { return overlong_; }
    // "the record is longer than 1 MiB (1048576 bytes), the limit of one record".
    std::string OverlongReason() const;

    // The fields of the last record read, valid until the next ReadRecord.
    const std::vector<std::string_view>& Fields() const noexcept { return fields_; }

    // The line, counted from 1, on which the last record read starts.
    std::uint64_t RecordLine() const noexcept { return recordLine_; }

    // The bytes of the last record read, without its line break, when none
    // of its fields was quoted: the fields joined by the delimiter as they
    // came. Empty for a record with a quoted field.
    std::string_view RecordText() const noexcept { return recordText_; }

    // The delimiter, given or found once the first record is read.
    char Delimiter() const noexcept { return delimiter_; }

    // Whether the input began with a UTF-8 byte-order mark, once the first
    // record is read: a writer of the same register puts it back.
    bool HadByteOrderMark() const noexcept { return hadByteOrderMark_; }

private:
    enum class Scan { Record, BlankLine, NeedMore, EndOfInput };

    Scan ScanRecord();
    void Refill();
    void SkipOverlongRecord();
    void SkipByteOrderMark();
    void FindDelimiter();
    const char* ScanUnquoted(const char* p);
    const char* ScanFields(const char* p, std::uint64_t& line, bool& quoted);
    const char* FieldEnd(const char* p) const noexcept;

    // How far past the stop byte the field scan may read.
    static constexpr std::size_t ScanBlockBytes = 16;
    [[noreturn]] void ThrowSyntax(std::uint64_t line, const char* what) const;

    ByteSource source_;
    std::size_t maxRecordBytes_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    char delimiter_;
    // true for the bytes that end an unquoted field: one look-up a byte.
    std::array<bool, 256> fieldEnds_{};
    std::string_view recordText_;
    std::size_t begin_ = 0; // first byte not yet consumed
    std::size_t end_ = 0;   // one past the last byte read
    bool sourceDone_ = false;
    bool started_ = false;
    bool hadByteOrderMark_ = false;
    bool overlong_ = false;
    bool recordRead_ = false; // the header line read: records after it may be skipped

    std::uint64_t nextLine_ = 1; // line on which the next record starts
    std::uint64_t recordLine_ = 0;
    // Where a scan that ran out of buffer stood, for the message when the
    // record proves longer than the buffer.
    bool scanInQuotes_ = false;
    std::uint64_t scanQuoteLine_ = 0;

    std::vector<std::string_view> fields_;
    std::vector<std::size_t> doubledQuoteFields_; // indices to unescape
};

} // namespace chronika
