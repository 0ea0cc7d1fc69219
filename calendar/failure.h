#pragma once
// The program's one failure type: an exception that carries the message text
// the user sees. Pure code throws it; each user command runs inside the
// reporter that catches it and shows the message box.
#include <stdexcept>
#include <string>

namespace chronika {

class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

} // namespace chronika
