// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of a date text, shared by every reader of dates: the tokens,
// the month names, the ISO day and the completion of short years. Nothing
// here asks the C library: its case folding depends on the locale.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "calc/regional_settings.h"
#include "calendar/day_serial.h"

namespace chronika {

// The text without the blanks (spaces and tabs) around it: every cell and
// field of user text is read so. Plain loops, as a batch row pays for each.
constexpr std::string_view TrimmedBlanks(std::string_view text) noexcept
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// a and b equal once ASCII capitals and the two-byte UTF-8 capitals of
// Latin-1 (À..Þ but ×) are lowered: "MÄRZ" is "März", "FEB" is "Feb".
bool SameWordIgnoringCase(std::string_view a, std::string_view b) noexcept;

// 1..12 for a month name: the settings' long and short names, English's
// ("January", "Jan"; GEDCOM's JAN..DEC among them), in any case, a full
// stop after it allowed ("Feb.", "févr." for the settings' "févr."); 0 for
// any other word.
int MonthFromName(std::string_view word, const RegionalSettings& settings) noexcept;

// ISO 8601's calendar date yyyy-mm-dd, exactly ten characters, a valid
// Gregorian date: ISO 8601 counts in the Gregorian calendar whatever was in
// force. Nothing for any other text.
std::optional<Ymd> IsoDayFromText(std::string_view text) noexcept;
// True for text of ISO's shape (four digits, "-", two, "-", two), valid or not.
bool HasIsoShape(std::string_view text) noexcept;

// Where a year written with one or two digits falls: the hundred years from
// YearsBack before the current year.
struct ShortYearWindow {
    int YearsBack;
};
// The calculate command and the batch: 50 back, 49 ahead ("75" is 1975 in 2025).
inline constexpr ShortYearWindow CalculateShortYears{50};
// The date fields' typing rule: 60 back, 39 ahead ("70" is 1970 in 2025,
// "64" is 2064).
inline constexpr ShortYearWindow FieldShortYears{60};

// year (0..99) completed within window of currentYear.
constexpr int CompleteShortYear(int year, int currentYear, ShortYearWindow window) noexcept
{
    const int base = currentYear - window.YearsBack; // [base, base + 99]
    year += base / 100 * 100;
    if (year < base)
        year += 100;
    return year;
}
static_assert(CompleteShortYear(75, 2025, CalculateShortYears) == 1975);
static_assert(CompleteShortYear(74, 2025, CalculateShortYears) == 2074);
static_assert(CompleteShortYear(65, 2025, FieldShortYears) == 1965);
static_assert(CompleteShortYear(64, 2025, FieldShortYears) == 2064);

// A number or a word of a date text. Between tokens stand blanks (spaces,
// tabs) and the punctuation of dates: "/", ",", ".", "-" and the date
// separator. Before holds the punctuation between this token and the one
// before, blanks around it left out ("" for none).
struct DateToken {
    bool IsNumber = false;
    std::string_view Text;
    int Value = 0;           // a number's value
    std::string_view Before; // the punctuation before it, as one run of the text

    // Only "/" (the mark of a dual year's second year) stood before it.
    bool SlashBefore() const noexcept { return Before == "/"; }
};

// A byte of a word: an ASCII letter, a byte of a UTF-8 character beyond
// ASCII (month names of other languages), or the "@" and "#" of GEDCOM's
// calendar escapes ("@#DJULIAN@").
bool IsDateWordByte(char c) noexcept;

// The tokens of a text, at most Capacity of them.
struct DateTokens {
    static constexpr std::size_t Capacity = 16;
    std::array<DateToken, Capacity> Items;
    std::size_t Count = 0;
    std::string_view Trailing; // punctuation after the last token

    const DateToken& operator[](std::size_t i) const noexcept { return Items[i]; }
};

// Cuts text into numbers and words (IsDateWordByte). False for
// any other character, a number of more than 9 digits, or more than
// Capacity tokens. The date separator is taken as punctuation before a word
// byte, so a separator beyond ASCII ("·") parts numbers.
bool DateTokensOf(std::string_view text, std::string_view separator, DateTokens& tokens) noexcept;

} // namespace chronika
