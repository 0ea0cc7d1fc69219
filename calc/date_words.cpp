// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/date_words.h"

namespace chronika {

namespace {

// Recognises the parts of a date text: month names, ISO days, and the sequence of number and word
// tokens. DateTokensOf cuts a text into tokens and keeps the punctuation before each, but gives
// words no meaning; MonthFromName turns a word into 1 to 12. IsoDayFromText stands apart and
// accepts one fixed shape only. Nothing here throws or keeps state: a text that does not fit gives
// 0, false or an empty optional.
constexpr std::array<std::string_view, 12> EnglishLongMonths{"January",   "February", "March",    "April",
                                                             "May",       "June",     "July",     "August",
                                                             "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 12> EnglishShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsBlank(char c) noexcept
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

bool IsPunctuation(char c) noexcept
{
    return c == '/' || c == ',' || c == '.' || c == '-';
}

// The character at text[i] lowered into out (one or two bytes); its length.
std::size_t LowerAt(std::string_view text, std::size_t i, char (&out)[2]) noexcept
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 'A' && c <= 'Z') {
        out[0] = static_cast<char>(c + 32);
        return 1;
    }
    // 0xC3 leads the two-byte UTF-8 letters À to ÿ, whose capitals also lie 32 below their small
    // letters: É (C3 89) becomes é (C3 A9). 0x97 is left alone because C3 97 is the multiplication
    // sign.
    if (c == 0xC3 && i + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        out[0] = text[i];
        out[1] = static_cast<char>(next >= 0x80 && next <= 0x9E && next != 0x97 ? next + 32 : next);
        return 2;
    }
    out[0] = text[i];
    return 1;
}

std::string_view WithoutFullStop(std::string_view word) noexcept
{
    // A lone "." keeps its stop, so the result is empty only for an empty word.
    if (word.size() > 1 && word.back() == '.')
        word.remove_suffix(1);
    return word;
}

template <typename Names>
int FindMonth(std::string_view word, const Names& names) noexcept
{
    for (std::size_t k = 0; k < 12; ++k) {
        // The stop is dropped from the listed name too, so a list holding "Jan." still matches
        // "jan".
        const std::string_view name = WithoutFullStop(names[k]);
        if (!name.empty() && SameWordIgnoringCase(word, name))
            return static_cast<int>(k) + 1;
    }
    return 0;
}

// The value of two to four digits at text[first, first + count); -1 at a non-digit.
int DigitsAt(std::string_view text, std::size_t first, std::size_t count) noexcept
{
    // The caller must make sure that the range lies within text; no bound is tested here.
    int value = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        if (!IsDigit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

bool IsDateWordByte(char c) noexcept
{
    const auto byte = static_cast<unsigned char>(c);
    // Setting bit 0x20 folds capitals onto small letters, and the unsigned cast wraps anything
    // below 'a' to a large value, so one comparison covers both cases. Bytes from 0x80 up all
    // count, which keeps multi-byte letters within one word.
    return byte >= 0x80 || static_cast<unsigned char>((byte | 0x20) - 'a') < 26 || c == '@' || c == '#';
}

bool SameWordIgnoringCase(std::string_view a, std::string_view b) noexcept
{
    // Lowering keeps each character's bytes (A..Z one, À..Þ two), so words
    // of other lengths never match.
    if (a.size() != b.size())
        return false;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        char x[2];
        char y[2];
        const std::size_t m = LowerAt(a, i, x);
        const std::size_t n = LowerAt(b, j, y);
        if (m != n || x[0] != y[0] || (m == 2 && x[1] != y[1]))
            return false;
        i += m;
        j += n;
    }
    return i == a.size() && j == b.size();
}

int MonthFromName(std::string_view word, const RegionalSettings& settings) noexcept
{
    // The names of the settings go before the English ones, so a word found in both takes the
    // settings' month.
    word = WithoutFullStop(word);
    if (word.empty() || word == ".")
        return 0;
    // The first list that names it, and no further: a tree's four million
    // "MAR"s pass through here.
    int month = FindMonth(word, settings.LongMonthNames);
    if (month == 0)
        month = FindMonth(word, settings.ShortMonthNames);
    if (month == 0)
        month = FindMonth(word, EnglishLongMonths);
    if (month == 0)
        month = FindMonth(word, EnglishShortMonths);
    return month;
}

bool HasIsoShape(std::string_view text) noexcept
{
    // The length is tested first, as the fixed indexes after it rely on ten bytes.
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && DigitsAt(text, 0, 4) >= 0
           && DigitsAt(text, 5, 2) >= 0 && DigitsAt(text, 8, 2) >= 0;
}

std::optional<Ymd> IsoDayFromText(std::string_view text) noexcept
{
    if (!HasIsoShape(text))
        return std::nullopt;
    const Ymd day{DigitsAt(text, 0, 4), DigitsAt(text, 5, 2), DigitsAt(text, 8, 2)};
    // The shape alone would let "1740-13-40" through.
    if (!IsValidYmd(day.Year, day.Month, day.Day))
        return std::nullopt;
    return day;
}

bool DateTokensOf(std::string_view text, std::string_view separator, DateTokens& tokens) noexcept
{
    tokens.Count = 0;
    std::size_t pos = 0;
    std::size_t runStart = std::string_view::npos; // the punctuation since the last token
    std::size_t runEnd = 0;
    // The run spans from the first punctuation to the last, with blanks between them but not
    // around them: "1731 / , 32" gives "/ ,".
    const auto run = [&] {
        return runStart == std::string_view::npos ? std::string_view{}
                                                  : text.substr(runStart, runEnd - runStart);
    };
    while (pos < text.size()) {
        const char c = text[pos];
        std::size_t punctuation = 0;
        if (IsBlank(c)) {
            ++pos;
            continue;
        }
        // Tested ahead of the word bytes, since a separator outside ASCII would otherwise start a
        // word.
        if (!separator.empty() && text.substr(pos).starts_with(separator)) {
            punctuation = separator.size();
        } else if (IsPunctuation(c)) {
            punctuation = 1;
        }
        if (punctuation != 0) {
            if (runStart == std::string_view::npos)
                runStart = pos;
            pos += punctuation;
            runEnd = pos;
            continue;
        }
        if (!IsDigit(c) && !IsDateWordByte(c))
            return false;
        if (tokens.Count == DateTokens::Capacity)
            return false;
        // A token ends where its kind changes, so "11FEB" gives 11 and FEB with an empty run
        // between.
        const bool number = IsDigit(c);
        const std::size_t start = pos;
        while (pos < text.size() && (number ? IsDigit(text[pos]) : IsDateWordByte(text[pos])))
            ++pos;
        DateToken& token = tokens.Items[tokens.Count++];
        token = DateToken{number, text.substr(start, pos - start), 0, run()};
        if (number) {
            // Nine digits reach at most 999999999, which fits in 32 bits.
            if (token.Text.size() > 9)
                return false;
            for (const char digit : token.Text)
                token.Value = token.Value * 10 + (digit - '0');
        }
        // The run now belongs to this token; the next one starts with none.
        runStart = std::string_view::npos;
    }
    // Closing punctuation precedes no token, so it is handed over here: "." for "11 FEB 1732.". A
    // blank text also succeeds, with a count of 0.
    tokens.Trailing = run();
    return true;
}

} // namespace chronika
