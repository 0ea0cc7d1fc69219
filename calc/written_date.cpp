// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/written_date.h"

#include <array>

namespace chronika {

namespace {

// Reads a date by its count of words between blanks: one word must have the ISO form, three are
// day, month name and year or month name, day and year, and other counts are refused. The readers
// of single words share one convention, 0 for a word they cannot read. That 0 does not stop the
// parse but travels on to Valid, which relies on IsValidYmd to refuse it. Month names are compared
// without regard to case, directly on their UTF-8 bytes.
const std::array<std::string_view, 12> EnglishLongMonths{"January", "February", "March",
    "April", "May", "June", "July", "August", "September", "October", "November", "December"};
const std::array<std::string_view, 12> EnglishShortMonths{
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsBlank(char c) noexcept
{
    return c == ' ' || c == '\t';
}

// ASCII letters and the two-byte UTF-8 capitals of Latin-1 (À..Þ but ×)
// lowered, so "MÄRZ" finds "März"; other characters compared as they are.
std::size_t LowerAt(std::string_view text, std::size_t i, char (&out)[2]) noexcept
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 'A' && c <= 'Z') {
        out[0] = static_cast<char>(c + 32);
        return 1;
    }
    // In UTF-8 these capitals and their small letters differ by 32 in the second byte: "Ä" is C3
    // 84 and becomes C3 A4. 0x97 is left out because adding 32 would turn × into ÷. A lone 0xC3 at
    // the end of the text is compared as a single byte, so nothing is read past the end.
    if (c == 0xC3 && i + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        out[0] = text[i];
        out[1] = static_cast<char>(next >= 0x80 && next <= 0x9E && next != 0x97 ? next + 32 : next);
        return 2;
    }
    out[0] = text[i];
    return 1;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) noexcept
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        char x[2];
        char y[2];
        const std::size_t m = LowerAt(a, i, x);
        const std::size_t n = LowerAt(b, j, y);
        // The second bytes are set only when LowerAt returned 2, so they are compared only then.
        if (m != n || x[0] != y[0] || (m == 2 && x[1] != y[1])) {
            return false;
        }
        i += m;
        j += n;
    }
    // Both texts must be used up, or "Mar" would match "March".
    return i == a.size() && j == b.size();
}

template <typename Names>
int FindMonth(std::string_view word, const Names& names) noexcept
{
    for (std::size_t k = 0; k < 12; ++k) {
        const std::string_view name = names[k];
        if (!name.empty() && SameIgnoringCase(word, name)) {
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

// 0 stands for a wrong length, a character that is no digit and a written zero such as "00" alike.
// The callers here ask for four digits at most, so the value cannot overflow.
int AllDigits(std::string_view word, std::size_t least, std::size_t most) noexcept
{
    if (word.size() < least || word.size() > most) {
        return 0;
    }
    int value = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') {
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<Ymd> Valid(int year, int month, int day) noexcept
{
    if (!IsValidYmd(year, month, day)) {
        return std::nullopt;
    }
    return Ymd{year, month, day};
}

// 1851-03-30
std::optional<Ymd> IsoDate(std::string_view text) noexcept
{
    // The length is settled first, so the fixed positions below exist; "1851-3-30" has nine
    // characters and is refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const int year = AllDigits(text.substr(0, 4), 4, 4);
    const int month = AllDigits(text.substr(5, 2), 2, 2);
    const int day = AllDigits(text.substr(8, 2), 2, 2);
    return Valid(year, month, day);
}

} // namespace

int MonthFromName(std::string_view word, const RegionalSettings& settings)
{
    if (word.size() > 1 && word.back() == '.') {
        word.remove_suffix(1);
    }
    if (word.empty()) {
        return 0;
    }
    // All four lists are searched before the loop starts, and their order decides: a regional name
    // wins over an English one.
    for (const int month : {FindMonth(word, settings.LongMonthNames),
                            FindMonth(word, settings.ShortMonthNames),
                            FindMonth(word, EnglishLongMonths),
                            FindMonth(word, EnglishShortMonths)}) {
        if (month != 0) {
            return month;
        }
    }
    // Regional abbreviations written with their own full stop ("févr.").
    for (std::size_t k = 0; k < 12; ++k) {
        // The word has already lost its full stop, so "févr." was searched as "févr" and missed
        // the stored "févr."; here the stored name loses its stop too.
        std::string_view name = settings.ShortMonthNames[k];
        if (name.size() > 1 && name.back() == '.') {
            name.remove_suffix(1);
            if (SameIgnoringCase(word, name)) {
                return static_cast<int>(k) + 1;
            }
        }
    }
    return 0;
}

int YearFromWord(std::string_view word) noexcept
{
    return AllDigits(word, 3, 4);
}

int DayFromWord(std::string_view word) noexcept
{
    return AllDigits(word, 1, 2);
}

bool SplitWords(std::string_view text, std::string_view* words, std::size_t capacity,
                std::size_t& count) noexcept
{
    count = 0;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        if (i == text.size()) {
            return true;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) {
            ++i;
        }
        // Tested only once a further word is found, so blanks after the last allowed word do no
        // harm. On false the array holds the first capacity words.
        if (count == capacity) {
            return false;
        }
        // The words are views into text and last only as long as its characters do.
        words[count++] = text.substr(start, i - start);
    }
}

std::optional<Ymd> WrittenDateFromText(std::string_view text, const RegionalSettings& settings)
{
    std::array<std::string_view, 3> words;
    std::size_t count = 0;
    if (!SplitWords(text, words.data(), words.size(), count)) {
        return std::nullopt;
    }
    if (count == 1) {
        return IsoDate(words[0]);
    }
    if (count != 3) {
        return std::nullopt;
    }
    const int year = YearFromWord(words[2]);
    // A first word that reads as a day settles the order: "30 Mar 1851" gives day 30, month 3,
    // year 1851. Otherwise the first word must be the month, and "March 30, 1851" has its day in
    // "30,", which loses the comma below.
    if (const int day = DayFromWord(words[0]); day != 0) {
        return Valid(year, MonthFromName(words[1], settings), day);
    }
    std::string_view dayWord = words[1];
    if (dayWord.size() > 1 && dayWord.back() == ',') {
        dayWord.remove_suffix(1);
    }
    return Valid(year, MonthFromName(words[0], settings), DayFromWord(dayWord));
}

} // namespace chronika
