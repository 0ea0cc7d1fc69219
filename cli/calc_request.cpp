#include "cli/calc_request.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "calc/date_text.h"
#include "calc/date_text_in_force.h"
#include "calc/integer_text.h"
#include "calendar/failure.h"

namespace chronika {

namespace {

bool SameLetters(std::string_view text, std::string_view lowerWord)
{
    return std::ranges::equal(text, lowerWord, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

void ReadAge(const CalcFieldTexts& texts, CalcInput& input)
{
    input.Age.Days = IntegerFromText(texts.Days);
    input.Age.Months = IntegerFromText(texts.Months);
    input.Age.Years = IntegerFromText(texts.Years);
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
    const Changeover& calendar = *input.Calendar.InForce;
    switch (input.Mode) {
    case ModeAgeAtEvent:
        input.BirthDate = ReadDate(texts.Birth, calendar, birth_);
        input.EventDate = ReadDate(texts.Event, calendar, event_);
        break;
    case ModeBirthDate:
        input.EventDate = ReadDate(texts.Event, calendar, event_);
        ReadAge(texts, input);
        break;
    case ModeEventDate:
        input.BirthDate = ReadDate(texts.Birth, calendar, birth_);
        ReadAge(texts, input);
        break;
    }
}

TDateTime CalcFieldReader::ReadDate(std::string_view text, const Changeover& calendar,
                                    LastDate& last) const
{
    if (last.Filled && text == last.Text && last.Calendar == &calendar) {
        return last.Date;
    }
    Ymd ymd;
    TDateTime date = 0;
    if (IsGregorianAlways(calendar)) {
        ymd = YmdFromText(text, defaults_.Settings, defaults_.CurrentYear);
        date = DaySerialOfValidYmd(ymd.Year, ymd.Month, ymd.Day);
    } else {
        const DateInForce read = DateInForceFromText(text, defaults_.Settings, defaults_.CurrentYear, calendar);
        date = read.Date;
        ymd = read.Kind == CalendarKind::Gregorian ? read.Label : YmdFromDaySerial(date);
    }
    // Clear and append: an assign goes through the general replace.
    last.Text.clear();
    last.Text.append(text);
    last.Calendar = &calendar;
    last.Date = date;
    last.Triple = ymd;
    last.Filled = true;
    return date;
}

} // namespace chronika
