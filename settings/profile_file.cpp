// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/profile_file.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace chronika {

namespace {

// Keeps an INI-style file as a list of text lines and reads or changes single values in it.
// FromBytes splits the text into lines_ and Bytes joins them again; in between, the lines are
// interpreted afresh on each call, so a write leaves the text and order of the other lines alone.
// FindSection and SectionEnd mark out the range that the read and write methods search with KeyOf.
// Names match without regard to ASCII case, and the first matching section is the one used.
constexpr std::size_t npos = std::string::npos;

// Independent of the locale; bytes outside A to Z, such as those of UTF-8 letters, must match
// exactly.
char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldCase(x) == FoldCase(y);
           });
}

std::string_view TrimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// "[Name]" (blanks allowed before "[" and around the name) -> Name. A header
// cut short, "[Name", still opens a section so that its keys do not land in
// the section before it.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    // Without a "]", find gives npos and substr takes the rest of the line. Text after the "]" is
    // ignored, and "[]" opens a section with an empty name.
    return TrimBlanks(line.substr(0, line.find(']')));
}

// Both views point into the line given to KeyOf and are valid only until that string changes.
struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// Splits at the first "=", so "a=b=c" gives key "a" and value "b=c".
std::optional<KeyLine> KeyOf(std::string_view line)
{
    const auto equals = line.find('=');
    if (equals == npos)
        return std::nullopt;
    const auto key = TrimBlanks(line.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    return KeyLine{key, TrimBlanks(line.substr(equals + 1))};
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// One pair of enclosing quotes stripped; at most MaxValueLength bytes.
std::string ValueRead(std::string_view value)
{
    // The size test leaves a lone quote alone, which would otherwise count as both ends of a pair.
    // Stripping comes before the cut, so the quotes do not use up the length limit.
    if (value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, ProfileFile::MaxValueLength));
}

} // namespace

// Takes an optional sign, then decimal digits or "0x" and hex digits: "-0x10" gives -16. The whole
// text must be used up, so "12px" gives nothing, as does a number outside the range of int.
std::optional<int> ProfileIntegerFromText(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" is too short for the prefix; it stays decimal and fails at the "x".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars takes neither a sign nor a prefix here, so "--5" or "0x-5" fail.
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    // Wider than int, so that 2147483648 fits before the minus sign turns it into the lowest int.
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

ProfileFile ProfileFile::FromBytes(std::string_view bytes)
{
    ProfileFile file;
    while (!bytes.empty()) {
        const auto newline = bytes.find('\n');
        std::string_view line = bytes.substr(0, newline);
        // A last line without a newline needs its own case: npos + 1 wraps to 0, nothing would be
        // removed and the loop would not end.
        bytes.remove_prefix(newline == npos ? bytes.size() : newline + 1);
        // "\r\n" and "\n" read alike.
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        file.lines_.emplace_back(line);
    }
    return file;
}

std::size_t ProfileFile::FindSection(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i]);
        if (name && SameName(*name, section))
            return i;
    }
    return npos;
}

std::size_t ProfileFile::SectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    while (i < lines_.size() && !SectionName(lines_[i]))
        ++i;
    return i;
}

std::optional<std::string> ProfileFile::ReadString(std::string_view section, std::string_view key) const
{
    const auto header = FindSection(section);
    if (header == npos)
        return std::nullopt;
    const auto end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto line = KeyOf(lines_[i]);
        if (!line || !SameName(line->key, key))
            continue;
        return ValueRead(line->value);
    }
    return std::nullopt;
}

// Keys come back in lower case. A key that occurs twice gives two entries in file order, while
// ReadString stops at the first.
std::vector<ProfileFile::Entry> ProfileFile::ReadSection(std::string_view section) const
{
    std::vector<Entry> entries;
    const auto header = FindSection(section);
    if (header == npos)
        return entries;
    const auto end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (const auto line = KeyOf(lines_[i])) {
            std::string key(line->key);
            std::transform(key.begin(), key.end(), key.begin(), FoldCase);
            entries.push_back(Entry{std::move(key), ValueRead(line->value)});
        }
    }
    return entries;
}

int ProfileFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    const auto text = ReadString(section, key);
    if (!text)
        return defaultValue;
    // Text that is not an integer counts like a missing key.
    return ProfileIntegerFromText(*text).value_or(defaultValue);
}

void ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string written;
    // ValueRead strips one enclosing pair, so a value with a pair of its own gets another around
    // it: 'a' is written as "'a'" and reads back as 'a'.
    const bool quoted = !value.empty() && IsQuote(value.front()) && value.front() == value.back();
    if (quoted)
        written += '"';
    written += value;
    if (quoted)
        written += '"';
    // A line break in the value would split it at the next read, and its second half could pass
    // for a key or a header.
    std::replace(written.begin(), written.end(), '\n', ' ');
    std::replace(written.begin(), written.end(), '\r', ' ');

    auto header = FindSection(section);
    if (header == npos) {
        lines_.push_back('[' + std::string(section) + ']');
        lines_.push_back(std::string(key) + '=' + written);
        return;
    }
    const auto end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto line = KeyOf(lines_[i]);
        if (line && SameName(line->key, key)) {
            // Keep the key as the file spells it; only the value changes.
            lines_[i] = std::string(line->key) + '=' + written;
            return;
        }
    }
    // After the section's last non-blank line, so blank lines that part it
    // from the next section stay where they are.
    auto at = end;
    // With the header at 4, a key at 5, a blank line at 6 and the next header at 7, at goes from 7
    // to 6 and the blank line moves down. The lower bound keeps the new key below its header.
    while (at > header + 1 && TrimBlanks(lines_[at - 1]).empty())
        --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::string(key) + '=' + written);
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

// Line ends come out as "\n", the last one included: "a\r\nb" read by FromBytes becomes "a\nb\n".
std::string ProfileFile::Bytes() const
{
    std::string bytes;
    for (const auto& line : lines_) {
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

} // namespace chronika
