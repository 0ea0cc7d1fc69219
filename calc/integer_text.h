#pragma once
#include <cstdint>
#include <string_view>

namespace chronika {

// Reads an age text: leading blanks, optional sign, decimal digits or a
// hexadecimal number after "$", "x", "X", "0x" or "0X"; nothing after it.
// Throws Failure("'<text>' is not a valid integer value") otherwise.
std::int32_t IntegerFromText(std::string_view text);

} // namespace chronika
