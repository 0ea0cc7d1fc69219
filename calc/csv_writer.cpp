// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/csv_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "calc/integer_text.h"

namespace chronika {

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Copies text to out and tells whether a byte of it forces quotes, by a
// table of the bytes that do (find_first_of would search its set once for
// every byte). No early way out: on the short fields written, an or a byte,
// four bytes a step, costs less than a branch a byte.
bool CopyNotingQuotes(std::string_view text, char* out, const std::array<unsigned, 256>& table)
{
    const auto quotes = [&table](char c) { return table[static_cast<unsigned char>(c)]; };
    const char* p = text.data();
    const char* const end = p + text.size();
    unsigned quote = 0;
    for (; end - p >= 4; p += 4, out += 4) {
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        out[3] = p[3];
        quote |= quotes(p[0]) | quotes(p[1]) | quotes(p[2]) | quotes(p[3]);
    }
    for (; p < end; ++p, ++out) {
        *out = *p;
        quote |= quotes(*p);
    }
    return quote != 0;
}

} // namespace

CsvWriter::CsvWriter(ByteSink sink, std::size_t blockBytes)
    : sink_(std::move(sink)), blockBytes_(blockBytes), capacity_(blockBytes),
      buffer_(std::make_unique<char[]>(capacity_))
{
    SetDelimiter(',');
}

void CsvWriter::SetDelimiter(char delimiter)
{
    delimiter_ = delimiter;
    quoting_ = {delimiter, '"', '\n', '\r'};
    delimiterRun_.fill(delimiter);
    quoteBytes_ = {};
    for (const char c : quoting_) {
        quoteBytes_[static_cast<unsigned char>(c)] = 1;
    }
}

char* CsvWriter::Grow(std::size_t bytes)
{
    Flush();
    if (capacity_ < bytes) {
        capacity_ = bytes;
        buffer_ = std::make_unique<char[]>(capacity_);
    }
    return buffer_.get() + used_;
}

bool CsvWriter::NeverQuoted(std::string_view bytes, std::string_view quoting) noexcept
{
    return std::ranges::none_of(bytes, [quoting](char c) {
        return quoting.find(c) != std::string_view::npos || static_cast<unsigned char>(c) >= 0x80;
    });
}

bool CsvWriter::RunsAsFormula(std::string_view text) noexcept
{
    if (text.empty()) {
        return false;
    }
    switch (text.front()) {
    case '=':
    case '@':
    case '\t':
    case '\r':
        return true;
    case '+':
    case '-':
        break;
    default:
        return false;
    }
    // A sign, digits and at most one point among them: a number, not a sum.
    const std::string_view number = text.substr(1);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : number.substr(point + 1);
    const bool plainNumber = (!whole.empty() || !fraction.empty()) && std::ranges::all_of(whole, digit)
                             && std::ranges::all_of(fraction, digit)
                             && (point == std::string_view::npos || !fraction.empty());
    return !plainNumber;
}

void CsvWriter::Field(std::string_view text)
{
    if (safeCells_ && RunsAsFormula(text)) {
        prefixed_.assign(1, '\'');
        prefixed_ += text;
        text = prefixed_;
    }
    // Copied as it stands behind the delimiter, which is kept when the field
    // needs no quotes; otherwise nothing is kept and it is written quoted.
    char* out = Reserve(1 + text.size());
    if (!CopyNotingQuotes(text, out + (recordStarted_ ? 1 : 0), quoteBytes_)
        && !text.starts_with(Utf8ByteOrderMark)) {
        if (recordStarted_) {
            *out++ = delimiter_;
            recordEmpty_ = false;
        }
        recordStarted_ = true;
        recordEmpty_ = recordEmpty_ && text.empty();
        used_ = static_cast<std::size_t>(out + text.size() - buffer_.get());
        return;
    }
    // Delimiter, opening and closing quotes, and each quote doubled at worst.
    out = Reserve(1 + 2 * text.size() + 2);
    if (recordStarted_) {
        *out++ = delimiter_;
        recordEmpty_ = false;
    }
    recordStarted_ = true;
    recordEmpty_ = recordEmpty_ && text.empty();
    *out++ = '"';
    for (const char c : text) {
        *out++ = c;
        if (c == '"') {
            *out++ = '"';
        }
    }
    *out++ = '"';
    used_ = static_cast<std::size_t>(out - buffer_.get());
}

void CsvWriter::SafePlainFields(std::string_view text)
{
    // Plain fields hold no quotes: each delimiter parts two of them.
    for (;;) {
        const std::size_t end = text.find(delimiter_);
        const std::string_view field = text.substr(0, end);
        if (RunsAsFormula(field)) {
            Field(field);
        } else {
            PlainCopy(field);
        }
        if (end == std::string_view::npos) {
            return;
        }
        text.remove_prefix(end + 1);
    }
}

void CsvWriter::PlainCopy(std::string_view text)
{
    char* out = Reserve(1 + text.size());
    if (recordStarted_) {
        *out++ = delimiter_;
        recordEmpty_ = false;
    }
    recordStarted_ = true;
    recordEmpty_ = recordEmpty_ && text.empty();
    out = std::copy(text.begin(), text.end(), out);
    used_ = static_cast<std::size_t>(out - buffer_.get());
}

void CsvWriter::Field(std::uint32_t number)
{
    // Digits never need quotes.
    char* out = Reserve(11);
    if (recordStarted_) {
        *out++ = delimiter_;
    }
    recordStarted_ = true;
    recordEmpty_ = false;
    out = PutDecimal(out, number);
    used_ = static_cast<std::size_t>(out - buffer_.get());
}

void CsvWriter::EmptyFields(std::size_t count)
{
    if (count == 0) {
        return;
    }
    const std::size_t delimiters = recordStarted_ ? count : count - 1;
    // A run of delimiters copied whole (one store) and only its part kept.
    char* out = Reserve(std::max(delimiters, delimiterRun_.size()));
    if (delimiters <= delimiterRun_.size()) {
        std::memcpy(out, delimiterRun_.data(), delimiterRun_.size());
    } else {
        std::fill_n(out, delimiters, delimiter_);
    }
    used_ += delimiters;
    recordStarted_ = true;
    recordEmpty_ = recordEmpty_ && delimiters == 0; // a lone empty field stays one
}

void CsvWriter::EndRecord()
{
    char* out = Reserve(3);
    if (recordStarted_ && recordEmpty_) {
        *out++ = '"';
        *out++ = '"';
    }
    *out++ = '\n';
    used_ = static_cast<std::size_t>(out - buffer_.get());
    recordStarted_ = false;
    recordEmpty_ = true;
    if (used_ >= blockBytes_) {
        Flush();
    }
}

void CsvWriter::ByteOrderMark()
{
    char* out = Reserve(Utf8ByteOrderMark.size());
    out = std::copy(Utf8ByteOrderMark.begin(), Utf8ByteOrderMark.end(), out);
    used_ = static_cast<std::size_t>(out - buffer_.get());
}

void CsvWriter::Flush()
{
    if (used_ > 0) {
        const std::size_t used = used_;
        used_ = 0; // a sink that throws leaves the buffer empty, not repeated
        sink_(std::string_view(buffer_.get(), used));
    }
}

} // namespace chronika
