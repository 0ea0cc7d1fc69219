// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file's own reader and writer. Our own because Linux has no
// profile-file service and no library writes this format exactly: QSettings
// escapes keys and values, reorders sections and keys and adds its own syntax
// (@Variant, %-escapes), while older runs and hand-edited files must keep
// reading and writing as plain "[Section]" / "key=value" lines.
//
// The format, byte for byte:
//   [Section]        opens a section; names match without regard to ASCII case
//   key=value        the value runs to the end of its line, blanks around it dropped
// - a key written for the first time goes to the end of its section, a new
//   section to the end of the file; an existing key has its value replaced in place;
// - a value that begins and ends with a double quote, or begins and ends with a
//   single quote, is written inside one more pair of double quotes; reading
//   strips one pair of enclosing quotes, so every value reads back as written;
// - a value reads up to 2,047 bytes;
// - integers are written in decimal, read in decimal or as hexadecimal after 0x;
// - nothing else is written: no header, no comments. Lines end in "\n" on this
//   platform; "\r\n" files read the same, and lines we do not understand are
//   kept as they are.
// Bytes in, bytes out: SettingsFile reads and writes the file on disk.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chronika {

// "12", "-7", "0x1F" -> the number; anything else (blanks included, values
// outside int) -> nothing.
std::optional<int> ProfileIntegerFromText(std::string_view text);

class ProfileFile {
public:
    static constexpr std::size_t MaxValueLength = 2047;

    static ProfileFile FromBytes(std::string_view bytes);

    // The value of the first matching key of the first matching section.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    // A missing key, or one that does not read as an integer, gives defaultValue.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;

    // Every key of the first matching section in one pass, in file order,
    // each value as ReadString reads it; keys in ASCII lower case, since
    // names match without regard to it ("Record12" is "record12"). For a
    // section of many keys, which a key at a time would scan again each time.
    struct Entry {
        std::string Key;
        std::string Value;
    };
    std::vector<Entry> ReadSection(std::string_view section) const;

    // Changes the text in memory; Save puts it on disk. Line breaks inside a
    // value would split it into lines of their own, so they are written as blanks.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);

    std::string Bytes() const;

private:
    // Index of the header line of the first matching section, or npos.
    std::size_t FindSection(std::string_view section) const;
    // Index of the first line after the section's header that opens another section.
    std::size_t SectionEnd(std::size_t header) const;

    std::vector<std::string> lines_;
};

} // namespace chronika
