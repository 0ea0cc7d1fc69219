// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Buffered writer of comma-separated records (RFC 4180, LF line breaks); the
// delimiter may be another byte (";" or a tab, as European spreadsheets write).
// Fields are collected in one reused buffer and handed to the sink in large
// blocks, so a million records cost a few dozen writes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace chronika {

class CsvWriter {
public:
    // Takes a block of output; write errors are thrown.
    using ByteSink = std::function<void(std::string_view bytes)>;

    static constexpr std::size_t DefaultBlockBytes = std::size_t{1} << 16;
    // The bytes that make a field quoted, with the comma as delimiter.
    static constexpr std::string_view QuotingBytes = ",\"\n\r";

    // True when no field made of digits and these bytes needs quotes: none
    // of them is among `quoting` (a writer's Quoting()) or from 0x80 up
    // (which could start a byte-order mark). Such fields may go through
    // PlainField.
    static bool NeverQuoted(std::string_view bytes, std::string_view quoting = QuotingBytes) noexcept;

    explicit CsvWriter(ByteSink sink, std::size_t blockBytes = DefaultBlockBytes);

    // The byte between fields: the comma unless set (before the first field).
    void SetDelimiter(char delimiter);

    // Safe cells (--safe-cells): a field a spreadsheet would run as a
    // formula is written behind an apostrophe, which the spreadsheet shows
    // as text ("=1+2" is written "'=1+2"). Off by default: the output then
    // holds every field as it came.
    void SetSafeCells(bool safe) noexcept { safeCells_ = safe; }
    // Whether a field is one safe cells prefix: it begins with "=", "@", a
    // tab or a carriage return, or with "+" or "-" unless it is a plain
    // number ("-5", "+3", "-1.5"), which a spreadsheet reads as a number
    // and which keeps its form.
    static bool RunsAsFormula(std::string_view text) noexcept;
    // The bytes that make a field quoted with this writer's delimiter.
    std::string_view Quoting() const noexcept { return {quoting_.data(), quoting_.size()}; }

    // A field is quoted when it holds a comma, a quote, a line break or
    // starts with a byte-order mark, and when it is the only field of its
    // record and empty (an empty line would read back as no record at all).
    // With safe cells a formula gets its apostrophe.
    void Field(std::string_view text);
    void Field(std::uint32_t number);
    // A field the caller knows needs no quotes (the age answers, of digits
    // and words): no byte of Quoting() and no byte-order mark at its start.
    // Spares the look at every byte. It may also be several fields already
    // written as this writer writes them and joined by its delimiter ("ok,,,"
    // is four; a record the reader read with the same delimiter, none of its
    // fields quoted): copied as they stand, but with safe cells, where each
    // of them is looked at and a formula among them written by Field.
    // Inline: a dozen calls a record, where a call costs more than the test.
    void PlainField(std::string_view text)
    {
        if (safeCells_) {
            SafePlainFields(text);
        } else {
            PlainCopy(text);
        }
    }
    // count empty fields: their delimiters in one copy.
    void EmptyFields(std::size_t count);
    void EndRecord();
    // The UTF-8 byte-order mark, before the first record: a register read
    // with one is written back with one, for the spreadsheets that go by it.
    void ByteOrderMark();

    // Hands everything still buffered to the sink. Not done by the
    // destructor: a write error must reach the caller.
    void Flush();

private:
    // Room for at least `bytes` more; flushes a full block first. Inline:
    // several calls a record, nearly all with room.
    char* Reserve(std::size_t bytes)
    {
        return capacity_ - used_ >= bytes ? buffer_.get() + used_ : Grow(bytes);
    }
    // PlainField's copy, as it stands.
    void PlainCopy(std::string_view text);
    // PlainField with safe cells.
    void SafePlainFields(std::string_view text);
    // Reserve without room: flushes, and widens the buffer for a field
    // longer than it.
    char* Grow(std::size_t bytes);

    ByteSink sink_;
    std::size_t blockBytes_;
    char delimiter_ = ',';
    std::array<char, 16> delimiterRun_{};
    std::array<char, 4> quoting_{};
    // 1 for the bytes of quoting_, 0 for the others: one look-up a byte.
    std::array<unsigned, 256> quoteBytes_{};
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    bool recordStarted_ = false;
    bool recordEmpty_ = true; // one empty field so far, or none
    bool safeCells_ = false;
    std::string prefixed_; // a formula behind its apostrophe, reused
};

} // namespace chronika
