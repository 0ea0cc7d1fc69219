// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "calc/utf16.h"
#include "calc/utf8.h"
#include "calendar/failure.h"

namespace chronika {

namespace {

enum class Encoding { Undecided, AsIs, Utf16LE, Utf16BE };

// Bytes looked at to tell UTF-16 without a mark: a header line's first
// names are ASCII, every second byte of them NUL in UTF-16.
constexpr std::size_t SniffBytes = 64;

class Utf16Converter {
public:
    explicit Utf16Converter(CsvReader::ByteSource source) : source_(std::move(source)) {}

    std::size_t Read(char* out, std::size_t capacity)
    {
        if (encoding_ == Encoding::Undecided) {
            Decide();
        }
        if (encoding_ == Encoding::AsIs) {
            // The bytes read to decide, then the source straight.
            if (rawBegin_ < rawEnd_) {
                const std::size_t count = std::min(capacity, rawEnd_ - rawBegin_);
                std::memcpy(out, raw_.data() + rawBegin_, count);
                rawBegin_ += count;
                return count;
            }
            return source_(out, capacity);
        }
        return Convert(out, capacity);
    }

private:
    // Reads until the raw block holds `bytes` or the source ends; false
    // when it holds fewer.
    bool HaveRaw(std::size_t bytes)
    {
        while (rawEnd_ - rawBegin_ < bytes && !rawDone_) {
            std::memmove(raw_.data(), raw_.data() + rawBegin_, rawEnd_ - rawBegin_);
            rawEnd_ -= rawBegin_;
            rawBegin_ = 0;
            const std::size_t read = source_(raw_.data() + rawEnd_, raw_.size() - rawEnd_);
            rawDone_ = read == 0;
            rawEnd_ += read;
        }
        return rawEnd_ - rawBegin_ >= bytes;
    }

    void Decide()
    {
        HaveRaw(SniffBytes);
        const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(raw_[rawBegin_ + i]); };
        const std::size_t have = rawEnd_ - rawBegin_;
        if (have >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
            encoding_ = byte(0) == 0xFF ? Encoding::Utf16LE : Encoding::Utf16BE;
            rawBegin_ += 2;
            pendingEnd_ = static_cast<std::size_t>(PutUtf8(U'\uFEFF', pending_.data()) - pending_.data());
            return;
        }
        // Every second byte NUL and none of the others: ASCII as UTF-16.
        const std::size_t pairs = std::min(have, SniffBytes) / 2;
        bool evenNul = pairs >= 2;
        bool oddNul = pairs >= 2;
        for (std::size_t i = 0; i < pairs; ++i) {
            evenNul = evenNul && byte(2 * i) == 0 && byte(2 * i + 1) != 0;
            oddNul = oddNul && byte(2 * i) != 0 && byte(2 * i + 1) == 0;
        }
        if (evenNul || oddNul) {
            throw Failure(std::string("the input looks like UTF-16 (") + (oddNul ? "little" : "big")
                          + "-endian) without a byte-order mark; save it as UTF-8, or as UTF-16 with"
                            " its byte-order mark (a spreadsheet's \"Unicode text\")");
        }
        encoding_ = Encoding::AsIs;
    }

    char16_t Unit(std::size_t at) const
    {
        return Utf16Unit(static_cast<unsigned char>(raw_[at]), static_cast<unsigned char>(raw_[at + 1]),
                         encoding_ == Encoding::Utf16BE);
    }

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw Failure("line " + std::to_string(line_) + ": " + what);
    }

    // The next character of the raw bytes; false at the end of the input.
    bool NextCharacter(char32_t& c)
    {
        if (!HaveRaw(2)) {
            if (rawBegin_ < rawEnd_) {
                Fail("the UTF-16 input ends in the middle of a character (an odd byte)");
            }
            return false;
        }
        const char16_t unit = Unit(rawBegin_);
        if (!IsHighSurrogate(unit) && !IsLowSurrogate(unit)) {
            rawBegin_ += 2;
            c = unit;
            line_ += unit == u'\n' ? 1 : 0;
            return true;
        }
        // A high surrogate and a low one make a character past U+FFFF.
        const char16_t low = IsHighSurrogate(unit) && HaveRaw(4) ? Unit(rawBegin_ + 2) : char16_t{0};
        if (!IsLowSurrogate(low)) {
            constexpr char Hex[] = "0123456789ABCDEF";
            std::string code = "0x";
            for (int shift = 12; shift >= 0; shift -= 4) {
                code += Hex[(unit >> shift) & 0xF];
            }
            Fail("the UTF-16 surrogate " + code + " lacks its other half: no character");
        }
        rawBegin_ += 4;
        c = CharacterOfSurrogates(unit, low);
        return true;
    }

    std::size_t Convert(char* out, std::size_t capacity)
    {
        std::size_t written = 0;
        while (written < capacity) {
            if (pendingBegin_ < pendingEnd_) {
                const std::size_t count = std::min(capacity - written, pendingEnd_ - pendingBegin_);
                std::memcpy(out + written, pending_.data() + pendingBegin_, count);
                pendingBegin_ += count;
                written += count;
                continue;
            }
            char32_t c = 0;
            if (!NextCharacter(c)) {
                break;
            }
            // Straight into the output where a character surely fits, else
            // by way of pending_ a byte at a time.
            if (capacity - written >= pending_.size()) {
                written = static_cast<std::size_t>(PutUtf8(c, out + written) - out);
            } else {
                pendingBegin_ = 0;
                pendingEnd_ = static_cast<std::size_t>(PutUtf8(c, pending_.data()) - pending_.data());
            }
        }
        return written;
    }

    CsvReader::ByteSource source_;
    Encoding encoding_ = Encoding::Undecided;
    std::array<char, std::size_t{1} << 16> raw_{};
    std::size_t rawBegin_ = 0;
    std::size_t rawEnd_ = 0;
    bool rawDone_ = false;
    std::array<char, 4> pending_{}; // a converted character's bytes not yet handed over
    std::size_t pendingBegin_ = 0;
    std::size_t pendingEnd_ = 0;
    std::uint64_t line_ = 1; // of the text read, for a message
};

} // namespace

CsvReader::ByteSource Utf8Input(CsvReader::ByteSource source)
{
    // Shared: a ByteSource is copyable, the converter's state is not.
    auto converter = std::make_shared<Utf16Converter>(std::move(source));
    return [converter](char* buffer, std::size_t capacity) { return converter->Read(buffer, capacity); };
}

} // namespace chronika
