// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one failure type: an exception that carries the message text
// the user sees. Pure code throws it; each user command runs inside the
// reporter that catches it and shows the message box.
#include <stdexcept>
#include <string>
#include <string_view>

namespace chronika {

// The text with every control character (a byte below 0x20, or DEL) written
// as "\xHH". A message may quote what a file or a command line held, and a
// line break or an escape sequence in it would split the message or command
// the terminal: "'01/01\x00/1901' is not a valid date" (a NUL also ends
// what() early; "\0" before a digit would read as an octal escape).
inline std::string VisibleText(std::string_view text)
{
    constexpr char Hex[] = "0123456789abcdef";
    std::string visible;
    visible.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            visible += "\\x";
            visible += Hex[byte >> 4];
            visible += Hex[byte & 0xF];
        } else {
            visible += c;
        }
    }
    return visible;
}

class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(WithVisibleNuls(message)) {}

private:
    // what() ends at the first NUL, and a text read from a file may hold
    // one: "'01/01<NUL>/1901' is not a valid date" keeps its tail as
    // "'01/01\x00/1901' ...". Other characters stay as the message box
    // shows them; a terminal's messages go through VisibleText.
    static std::string WithVisibleNuls(const std::string& message)
    {
        if (message.find('\0') == std::string::npos)
            return message;
        std::string visible;
        for (const char c : message) {
            if (c == '\0')
                visible += "\\x00";
            else
                visible += c;
        }
        return visible;
    }
};

} // namespace chronika
