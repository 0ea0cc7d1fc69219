// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one failure type: an exception that carries the message text
// the user sees. Pure code throws it; each user command runs inside the
// reporter that catches it and shows the message box.
#include <stdexcept>
#include <string>

namespace chronika {

class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(WithVisibleNuls(message)) {}

private:
    // what() ends at the first NUL, and a text read from a file may hold one:
    // "'01/01<NUL>/1901' is not a valid date" shows as "'01/01\0/1901' ...".
    static std::string WithVisibleNuls(const std::string& message)
    {
        if (message.find('\0') == std::string::npos)
            return message;
        std::string visible;
        for (const char c : message) {
            if (c == '\0')
                visible += "\\0";
            else
                visible += c;
        }
        return visible;
    }
};

} // namespace chronika
