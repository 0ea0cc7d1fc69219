// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/written_age.h"

#include <array>

#include "calc/integer_text.h"
#include "calc/log_line.h"

namespace chronika {

namespace {

// Turns the text of a written age into a reading with an AgeSpan, and an AgeSpan back into GEDCOM
// text. WrittenAgeFromText tries the fixed words, then an ordinal year, then an infant's months,
// and last the general list of parts. Each attempt gets its own AgeScanner over the same text, so
// a reader that fails may leave its scanner anywhere. A reader accepts only when nothing but
// blanks is left. Writing does not use the scanner: PutGedcomAge appends the parts to the caller's
// buffer, and weeks that were read come back as days.
constexpr int MaxPartDigits = 4;

char Lower(char c) noexcept
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Reads a text left to right; blanks are spaces and tabs.
class AgeScanner {
public:
    explicit AgeScanner(std::string_view text) noexcept : text_(text) {}

    void SkipBlanks() noexcept
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }
    bool AtEnd() noexcept
    {
        SkipBlanks();
        return pos_ == text_.size();
    }
    // Takes one to four digits after blanks. A fifth digit makes it fail rather than split the
    // number: "12345" stops at 1234 with the 5 still ahead and is refused. The cap also keeps
    // value at 9999 or less, so the sum cannot overflow. A failure may leave the position moved,
    // so a caller with another form to try has to rewind.
    bool Number(int& value) noexcept
    {
        SkipBlanks();
        const std::size_t start = pos_;
        value = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'
               && pos_ - start < MaxPartDigits) {
            value = value * 10 + (text_[pos_++] - '0');
        }
        const bool more = pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9';
        return pos_ > start && !more;
    }
    // The word (letters compared in lower case), after blanks.
    bool Word(std::string_view lowerWord) noexcept
    {
        SkipBlanks();
        // pos_ never passes the end, so the subtraction cannot wrap and the loop below stays
        // inside the text.
        if (text_.size() - pos_ < lowerWord.size())
            return false;
        for (std::size_t k = 0; k < lowerWord.size(); ++k) {
            if (Lower(text_[pos_ + k]) != lowerWord[k])
                return false;
        }
        pos_ += lowerWord.size();
        return true;
    }
    // A whole word: the letters that follow it are not letters.
    bool WholeWord(std::string_view lowerWord) noexcept
    {
        const std::size_t start = pos_;
        if (!Word(lowerWord))
            return false;
        // Only a letter is barred here. A digit may follow directly, which lets "45y2m" read as
        // two parts, while "mo" does not match the start of "month".
        if (pos_ < text_.size() && Lower(text_[pos_]) >= 'a' && Lower(text_[pos_]) <= 'z') {
            pos_ = start;
            return false;
        }
        return true;
    }
    std::size_t Position() const noexcept { return pos_; }
    void Rewind(std::size_t pos) noexcept { pos_ = pos; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The words of each unit, longer before shorter so that "mos" is not read
// as "mo" and a stray "s"; each also with a full stop ("yrs.").
struct AgeUnit {
    char Unit;
    std::array<std::string_view, 5> Words;
};
constexpr std::array<AgeUnit, 4> AgeUnits{{
    {'y', {"years", "year", "yrs", "yr", "y"}},
    {'m', {"months", "month", "mos", "mo", "m"}},
    {'w', {"weeks", "week", "wks", "wk", "w"}},
    {'d', {"days", "day", "d", "", ""}},
}};

bool UnitWord(AgeScanner& scan, const AgeUnit& unit)
{
    for (const std::string_view word : unit.Words) {
        // The empty entries only fill up the array. Without this test one would match where no
        // letter follows, and a bare "5" would read as 5 days.
        if (!word.empty() && scan.WholeWord(word)) {
            const std::size_t after = scan.Position();
            if (!scan.Word("."))
                scan.Rewind(after);
            return true;
        }
    }
    return false;
}

// "45y 2m 3d", "2 yrs 3 mos", "6 weeks": each part at most once, in this
// order; at least one.
bool GedcomParts(AgeScanner& scan, AgeSpan& age)
{
    std::size_t nextUnit = 0;
    bool any = false;
    while (!scan.AtEnd()) {
        int value = 0;
        if (!scan.Number(value))
            return false;
        // The search starts behind the unit last read, which keeps the order and bars repeats:
        // after "2m" it starts at 'w', so both "2m 45y" and "2m 3m" are refused.
        std::size_t unit = nextUnit;
        while (unit < AgeUnits.size() && !UnitWord(scan, AgeUnits[unit]))
            ++unit;
        if (unit == AgeUnits.size())
            return false;
        switch (AgeUnits[unit].Unit) {
        case 'y':
            age.Years = value;
            break;
        case 'm':
            age.Months = value;
            break;
        case 'w':
            // Weeks and days share one field, so both add to it: "2w 3d" gives 14 + 3 = 17. The
            // caller must pass a span whose Days is still 0.
            age.Days += 7 * value;
            break;
        default:
            age.Days += value;
            break;
        }
        nextUnit = unit + 1;
        any = true;
    }
    // Weeks and days together stay within the digits a part may have.
    return any && age.Days < 10000;
}

// Reads a count of months that stands alone. The count may pass twelve: "15/12" is 15 months. "3
// mo 2d" and "3m" are refused here and left to GedcomParts.
std::optional<WrittenAge> InfantMonths(AgeScanner& scan)
{
    int months = 0;
    if (!scan.Number(months))
        return std::nullopt;
    const std::size_t after = scan.Position();
    bool read = scan.Word("/") && [&] {
        int twelve = 0;
        return scan.Number(twelve) && twelve == 12;
    }();
    if (!read) {
        // The slash and a number may already be consumed, so the month words are tried again from
        // right behind the count.
        scan.Rewind(after);
        // Each form with a full stop comes before the same word without it. WholeWord("mos") also
        // accepts "mos." but leaves the stop unread, and AtEnd would then refuse the text.
        read = scan.WholeWord("months") || scan.WholeWord("month") || scan.WholeWord("mos.")
               || scan.WholeWord("mos") || scan.WholeWord("mo.") || scan.WholeWord("mo");
    }
    if (!read || !scan.AtEnd())
        return std::nullopt;
    return WrittenAge{AgeReading::InfantMonths, AgeSpan{0, months, 0}};
}

// "in his 5th year": the ordinal's suffix is not checked against its number.
std::optional<WrittenAge> NthYear(AgeScanner& scan)
{
    if (!scan.WholeWord("in"))
        return std::nullopt;
    if (!(scan.WholeWord("his") || scan.WholeWord("her") || scan.WholeWord("the")
          || scan.WholeWord("their"))) {
        return std::nullopt;
    }
    int year = 0;
    if (!scan.Number(year) || year < 1)
        return std::nullopt;
    if (!(scan.Word("st") || scan.Word("nd") || scan.Word("rd") || scan.Word("th"))) {
        return std::nullopt;
    }
    if (!scan.WholeWord("year") || !scan.AtEnd())
        return std::nullopt;
    // The ordinal itself is stored, not the completed years: "5th" gives Years 5, and the reading
    // tells the user of the value that only four are complete.
    return WrittenAge{AgeReading::NthYear, AgeSpan{year, 0, 0}};
}

} // namespace

std::optional<WrittenAge> WrittenAgeFromText(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, WrittenAge>, 3> Words{{
        {"child", {AgeReading::Below, {8, 0, 0}}},
        {"infant", {AgeReading::Below, {1, 0, 0}}},
        {"stillborn", {AgeReading::Exact, {0, 0, 0}}},
    }};
    for (const auto& [word, age] : Words) {
        AgeScanner scan(text);
        if (scan.WholeWord(word) && scan.AtEnd())
            return age;
    }
    {
        AgeScanner scan(text);
        if (std::optional<WrittenAge> age = NthYear(scan))
            return age;
    }
    {
        // This has to come before GedcomParts, which also takes "3 months" but would return it as
        // an exact age.
        AgeScanner scan(text);
        if (std::optional<WrittenAge> age = InfantMonths(scan))
            return age;
    }
    AgeScanner scan(text);
    WrittenAge age;
    if (scan.Word("<")) {
        age.Reading = AgeReading::Below;
    } else if (scan.Word(">")) {
        age.Reading = AgeReading::Above;
    }
    if (!GedcomParts(scan, age.Age))
        return std::nullopt;
    return age;
}

namespace {

// A part and its unit after a blank when a part came before.
char* PutAgePart(char* out, const char* start, std::int32_t value, char unit) noexcept
{
    if (value == 0)
        return out;
    // While out is still at start nothing has been written, so no blank leads the text: 45, 0 and
    // 3 give "45y 3d".
    if (out != start)
        *out++ = ' ';
    out = PutDecimal(out, LoggedAgePart(value));
    *out++ = unit;
    return out;
}

} // namespace

// Writes no terminating zero; the returned end is the only mark of the length. A part takes at
// most ten digits and its unit, so three parts and two blanks fit in 3 * 11 + 2 = 35 characters.
char* PutGedcomAge(char* out, const AgeSpan& age) noexcept
{
    char* const start = out;
    out = PutAgePart(out, start, age.Years, 'y');
    out = PutAgePart(out, start, age.Months, 'm');
    out = PutAgePart(out, start, age.Days, 'd');
    if (out == start) {
        *out++ = '0';
        *out++ = 'd';
    }
    return out;
}

std::string GedcomFromAge(const AgeSpan& age)
{
    char buffer[MaxGedcomAgeChars];
    return std::string(buffer, PutGedcomAge(buffer, age));
}

} // namespace chronika
