#include "cli/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "calendar/failure.h"

namespace chronika {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Bytes that end an unquoted field: one table look-up a byte.
constexpr std::array<bool, 256> FieldEnds = [] {
    std::array<bool, 256> table{};
    for (const unsigned char c : {',', '\n', '\r'}) {
        table[c] = true;
    }
    return table;
}();

} // namespace

CsvReader::CsvReader(ByteSource source, std::size_t maxRecordBytes)
    : source_(std::move(source)),
      maxRecordBytes_(maxRecordBytes),
      // A record of the longest length fits with its CRLF; and a byte-order
      // mark fits however small a buffer a test asks for.
      capacity_(std::max<std::size_t>(maxRecordBytes, ByteOrderMark.size()) + 2),
      // One byte more for the stop byte behind the last byte read.
      buffer_(std::make_unique<char[]>(capacity_ + 1))
{
    buffer_[0] = '\n';
}

bool CsvReader::ReadRecord()
{
    if (!started_) {
        started_ = true;
        SkipByteOrderMark();
    }
    for (;;) {
        switch (ScanRecord()) {
        case Scan::Record:
            return true;
        case Scan::BlankLine:
            break;
        case Scan::NeedMore:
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
    }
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
        const std::string limit = "record longer than " + std::to_string(maxRecordBytes_) + " bytes";
        if (scanInQuotes_) {
            ThrowSyntax(nextLine_, (limit + "; is the quote opened on line "
                                    + std::to_string(scanQuoteLine_) + " closed?").c_str());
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
    std::uint64_t line = nextLine_;
    for (;;) {
        if (p < e && *p == '"') {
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
                    return Scan::NeedMore;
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
            if (p < e && *p == ',') {
                ++p;
                continue;
            }
            if (p < e && *p != '\r' && *p != '\n') {
                ThrowSyntax(line, "text after the closing quote of a field");
            }
        } else {
            const char* const start = p;
            // Stops at the stop byte at e at the latest.
            while (!FieldEnds[static_cast<unsigned char>(*p)]) {
                ++p;
            }
            if (p == e && !sourceDone_) {
                return Scan::NeedMore;
            }
            fields_.emplace_back(start, p - start);
            if (p < e && *p == ',') {
                ++p;
                continue;
            }
        }
        break; // at the line break that ends the record, or the end of the input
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
