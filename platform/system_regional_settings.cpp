// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_regional_settings.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "calc/short_date_year.h"
#include "calc/utf8.h"
#include "calendar/failure.h"
#include "platform/system_regional_settings_p.h"

namespace chronika {

namespace {

// One piece of a date format: a field letter ('d', 'm', 'y') or literal text.
struct FormatPiece {
    char Field = 0;       // 0 for literal text
    bool Padded = true;   // day and month: two digits
    bool LongYear = true; // year: four digits
    std::string Text;
};

// Splits a strftime date format into fields and literal text; false for a
// conversion that is no numeric day, month or year.
bool SplitStrftime(std::string_view format, std::vector<FormatPiece>& pieces)
{
    auto literal = [&pieces](std::string_view text) {
        if (pieces.empty() || pieces.back().Field != 0)
            pieces.emplace_back();
        pieces.back().Text.append(text);
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            literal(format.substr(i, 1));
            continue;
        }
        // glibc flags and a width: "-" and "_" drop the zero padding, "0" keeps it.
        std::optional<bool> padded;
        for (++i; i < format.size() && std::strchr("-_0^#", format[i]) != nullptr; ++i)
            padded = format[i] == '0';
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            ++i;
        if (i < format.size() && format[i] == 'E')
            return false; // era-based
        if (i < format.size() && format[i] == 'O')
            ++i; // alternative digits
        if (i >= format.size())
            return false;
        switch (format[i]) {
        case 'd':
            pieces.push_back({'d', padded.value_or(true), true, {}});
            break;
        case 'e':
            pieces.push_back({'d', padded.value_or(false), true, {}});
            break;
        case 'm':
            pieces.push_back({'m', padded.value_or(true), true, {}});
            break;
        case 'y':
            pieces.push_back({'y', true, false, {}});
            break;
        case 'Y':
            pieces.push_back({'y', true, true, {}});
            break;
        case 'D':
            if (!SplitStrftime("%m/%d/%y", pieces))
                return false;
            break;
        case 'F':
            if (!SplitStrftime("%Y-%m-%d", pieces))
                return false;
            break;
        case '%':
            literal("%");
            break;
        default:
            return false;
        }
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) noexcept
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The user's LC_TIME locale name, by the precedence newlocale(..., "") uses.
std::string UserTimeLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "C";
}

bool IsPlainCLocale(std::string_view name) noexcept
{
    return name == "C" || name == "POSIX" || name.starts_with("C.");
}

struct LocaleDeleter {
    void operator()(std::remove_pointer_t<locale_t>* locale) const noexcept { freelocale(locale); }
};
using LocalePtr = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

// Converts the locale's texts from its own codeset to UTF-8.
class Utf8Converter {
public:
    explicit Utf8Converter(const char* codeset) : cd_(iconv_open("UTF-8", codeset)) {}
    ~Utf8Converter()
    {
        if (Usable())
            iconv_close(cd_);
    }
    Utf8Converter(const Utf8Converter&) = delete;
    Utf8Converter& operator=(const Utf8Converter&) = delete;

    bool Usable() const noexcept { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Nothing for a text that does not convert.
    std::optional<std::string> Convert(const char* text)
    {
        std::size_t inLeft = std::strlen(text);
        std::string out(inLeft * 4 + 8, '\0');
        char* in = const_cast<char*>(text); // iconv's signature; it does not write
        char* outPos = out.data();
        std::size_t outLeft = out.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &in, &inLeft, &outPos, &outLeft) == static_cast<std::size_t>(-1)
            || iconv(cd_, nullptr, nullptr, &outPos, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t cd_;
};

constexpr std::array<nl_item, 12> LongMonthItems{MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                                 MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
constexpr std::array<nl_item, 12> ShortMonthItems{ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                                  ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
// Sunday first, as the settings hold them.
constexpr std::array<nl_item, 7> LongDayItems{DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
constexpr std::array<nl_item, 7> ShortDayItems{ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7};

// Replaces names with the locale's only when every one converts and none is
// empty, so a list never mixes the locale's names with the defaults.
template <std::size_t N>
void ReadNames(std::array<std::string, N>& names, const std::array<nl_item, N>& items, locale_t locale,
               Utf8Converter& converter)
{
    std::array<std::string, N> read;
    for (std::size_t i = 0; i < N; ++i) {
        std::optional<std::string> name = converter.Convert(nl_langinfo_l(items[i], locale));
        if (!name || name->empty())
            return;
        read[i] = std::move(*name);
    }
    names = std::move(read);
}

} // namespace

std::optional<ShortDateSettings> ShortDateSettingsFromStrftime(std::string_view format)
{
    std::vector<FormatPiece> pieces;
    if (!SplitStrftime(format, pieces))
        return std::nullopt;

    // One day, one month and one year field, the first two separated by one
    // character with blanks around it at most.
    int days = 0, months = 0, years = 0;
    std::vector<std::size_t> fields;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        switch (pieces[i].Field) {
        case 'd':
            ++days;
            break;
        case 'm':
            ++months;
            break;
        case 'y':
            ++years;
            break;
        default:
            continue;
        }
        fields.push_back(i);
    }
    if (days != 1 || months != 1 || years != 1 || fields[1] != fields[0] + 2)
        return std::nullopt;
    const std::string_view separator = TrimBlanks(pieces[fields[0] + 1].Text);
    if (separator.empty() || Utf8CharLength(separator) != separator.size())
        return std::nullopt;

    ShortDateSettings result{{}, std::string(separator)};
    for (const FormatPiece& piece : pieces) {
        switch (piece.Field) {
        case 'd':
            result.ShortDateFormat += piece.Padded ? "dd" : "d";
            continue;
        case 'm':
            result.ShortDateFormat += piece.Padded ? "MM" : "M";
            continue;
        case 'y':
            result.ShortDateFormat += piece.LongYear ? "yyyy" : "yy";
            continue;
        default:
            break;
        }
        // Literal text: the separator becomes "/"; letters, quote marks and a
        // "/" that is not the separator are quoted so the writer copies them.
        const std::string_view text = piece.Text;
        for (std::size_t i = 0; i < text.size();) {
            // iconv wrote the text, so every byte there starts a character.
            const std::size_t length = std::max<std::size_t>(Utf8CharLength(text.substr(i)), 1);
            const std::string_view character = text.substr(i, length);
            const char c = character[0];
            if (character == separator) {
                result.ShortDateFormat += '/';
            } else if (c == '\'') {
                result.ShortDateFormat += "\"'\"";
            } else if (c == '"' || c == '/' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                result.ShortDateFormat += '\'';
                result.ShortDateFormat += c;
                result.ShortDateFormat += '\'';
            } else {
                result.ShortDateFormat += character;
            }
            i += length;
        }
    }
    return result;
}

namespace {

// The locale's settings as the system gives them, English defaults for what
// it does not supply.
RegionalSettings ReadLocaleSettings()
{
    RegionalSettings settings;
    const std::string name = UserTimeLocaleName();
    if (IsPlainCLocale(name))
        return settings;
    // A locale object of its own: the program's global locale stays as it is.
    const LocalePtr locale(newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), nullptr));
    if (!locale)
        return settings;
    Utf8Converter converter(nl_langinfo_l(CODESET, locale.get()));
    if (!converter.Usable())
        return settings;

    if (const std::optional<std::string> format = converter.Convert(nl_langinfo_l(D_FMT, locale.get()))) {
        if (std::optional<ShortDateSettings> date = ShortDateSettingsFromStrftime(*format)) {
            settings.ShortDateFormat = std::move(date->ShortDateFormat);
            settings.DateSeparator = std::move(date->DateSeparator);
        }
    }
    ReadNames(settings.LongMonthNames, LongMonthItems, locale.get(), converter);
    ReadNames(settings.ShortMonthNames, ShortMonthItems, locale.get(), converter);
    ReadNames(settings.LongDayNames, LongDayItems, locale.get(), converter);
    ReadNames(settings.ShortDayNames, ShortDayItems, locale.get(), converter);
    return settings;
}

} // namespace

RegionalSettings ReadSystemRegionalSettings()
{
    RegionalSettings settings = ReadLocaleSettings();
    // A genealogist's dates span centuries: "06" could be 1806 or 1906.
    settings.ShortDateFormat = WithFourDigitYear(settings.ShortDateFormat);
    return settings;
}

DaySerial TodayFromSystemClock()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    tzset(); // localtime_r need not read the time zone itself
    if (localtime_r(&now, &local) == nullptr)
        throw Failure("Invalid Date");
    return static_cast<DaySerial>(DaySerialFromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

} // namespace chronika
