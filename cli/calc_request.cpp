#include "cli/calc_request.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "calc/date_text.h"
#include "calendar/failure.h"

namespace chronika {

namespace {

bool SameLetters(std::string_view text, std::string_view lowerWord)
{
    return std::ranges::equal(text, lowerWord, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

} // namespace

CalcMode ModeFromText(std::string_view text)
{
    static constexpr std::array<std::string_view, 3> Words{"age", "birth", "event"};
    static constexpr std::array<std::string_view, 3> Numbers{"0", "1", "2"};
    for (int mode = ModeAgeAtEvent; mode <= ModeEventDate; ++mode) {
        if (text == Words[mode] || text == Numbers[mode] || SameLetters(text, Words[mode])) {
            return static_cast<CalcMode>(mode);
        }
    }
    throw Failure("'" + std::string(text) + "' is not a valid mode (age, birth or event)");
}

CalcFieldReader::CalcFieldReader(const CalcDefaults& defaults) : defaults_(defaults) {}

void CalcFieldReader::Read(const CalcFieldTexts& texts, CalcInput& input)
{
    ReadCalcFields(
        texts, input.Mode,
        [this](std::string_view text, CalcDateField field) {
            return ReadDate(text, field == CalcDateField::Birth ? birth_ : event_);
        },
        input);
}

// YmdFromText and the serial, as DateFromText reads, keeping the triple.
TDateTime CalcFieldReader::ReadDate(std::string_view text, LastDate& last) const
{
    if (last.Filled && text == last.Text) {
        return last.Date;
    }
    const Ymd ymd = YmdFromText(text, defaults_.Settings, defaults_.CurrentYear);
    const TDateTime date = DaySerialOfValidYmd(ymd.Year, ymd.Month, ymd.Day);
    // Clear and append: an assign goes through the general replace.
    last.Text.clear();
    last.Text.append(text);
    last.Date = date;
    last.Triple = ymd;
    last.Filled = true;
    return date;
}

} // namespace chronika
