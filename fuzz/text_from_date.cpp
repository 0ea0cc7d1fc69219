// SPDX-License-Identifier: GPL-3.0-or-later
// TextFromDate with any pattern. The first four bytes pick a day of the
// calendar range, the fifth the settings; the rest is the pattern. Eight
// bytes of 0xFF at the front instead read the next eight as any double,
// which must be written or refused with "Invalid Date". The text holds at
// most 256 characters and is valid UTF-8 whenever the pattern is.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/date_text.h"
#include "calendar/failure.h"

namespace {

using chronika::RegionalSettings;

RegionalSettings Settings(const char* shortDateFormat, const char* separator, bool german)
{
    RegionalSettings settings;
    settings.ShortDateFormat = shortDateFormat;
    settings.DateSeparator = separator;
    if (german) {
        settings.LongMonthNames[2] = "M\xC3\xA4rz";
        settings.ShortMonthNames[2] = "M\xC3\xA4r";
        settings.LongDayNames[6] = "Samstag";
    }
    return settings;
}

const std::array<RegionalSettings, 4> Variants{
    Settings("dd/MM/yyyy", "/", false),
    Settings("m/d/yy", "/", false),
    Settings("yyyy-MM-dd", "-", false),
    Settings("", "\xE2\x80\xA4", true),
};

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC0))
            return false;
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    chronika::TDateTime date = 0;
    bool inRange = true;
    constexpr std::uint8_t AnyDouble[8]{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    if (size >= 17 && std::memcmp(data, AnyDouble, 8) == 0) {
        std::memcpy(&date, data + 8, sizeof date);
        inRange = date > chronika::FirstDaySerial - 1 && date < chronika::LastDaySerial + 1;
        data += 12;
        size -= 12;
    } else {
        std::uint32_t pick = 0;
        std::memcpy(&pick, data, sizeof pick);
        constexpr auto days =
            static_cast<std::uint32_t>(chronika::LastDaySerial - chronika::FirstDaySerial + 1);
        date = chronika::FirstDaySerial + static_cast<std::int32_t>(pick % days);
    }
    const RegionalSettings& settings = Variants[data[4] % Variants.size()];
    const std::string_view pattern(reinterpret_cast<const char*>(data + 5), size - 5);
    std::string text;
    try {
        text = chronika::TextFromDate(pattern, date, settings);
    } catch (const chronika::Failure& failure) {
        if (inRange || std::strcmp(failure.what(), "Invalid Date") != 0)
            __builtin_trap();
        return 0;
    }
    if (!inRange || CharacterCount(text) > chronika::MaxDateTextChars)
        __builtin_trap();
    if (IsValidUtf8(pattern) && !IsValidUtf8(text))
        __builtin_trap();
    return 0;
}
