// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The encodings of GEDCOM files other than ANSEL, decoded to the UTF-8 the
// tree keeps: UTF-8 itself (checked), Latin-1 and Windows-1252 (read alike:
// 1252's letters in 0x80-0x9F are what such files hold there, never C1
// controls) and UTF-16 (the whole file, piece by piece, before its lines
// are split).
#include <string>
#include <string_view>

namespace chronika::tree {

// Appends the UTF-8 text to `out`, each byte that starts no character as
// U+FFFD. Returns false when one did.
bool AppendCheckedUtf8(std::string& out, std::string_view utf8);

// Appends the Windows-1252 (or Latin-1) text to `out` in UTF-8. The five
// bytes 1252 leaves undefined read as Latin-1 does (C1 controls).
void AppendUtf8FromWindows1252(std::string& out, std::string_view text);

// UTF-16 to UTF-8 in pieces: a character cut between two pieces is
// completed by the next. A lone surrogate becomes U+FFFD, as does an odd
// byte left at the end.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}
    void Append(std::string& out, std::string_view piece);
    void Finish(std::string& out);

private:
    bool bigEndian_;
    std::string carry_;          // the odd byte of a piece
    char16_t highSurrogate_ = 0; // waiting for its low half
};

} // namespace chronika::tree
