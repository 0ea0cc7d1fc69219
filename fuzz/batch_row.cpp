// SPDX-License-Identifier: GPL-3.0-or-later
// A register as chronika-calc reads it: a header line naming the columns
// (mode, birth, event, years, months, days, pattern, qualifier, months_only,
// calendar, rule, in any order and case), then rows, each read by the calc
// layer's readers as the batch reads its cells. The batch's own row code is
// part of its executable, so this drives the same library calls on both of
// its roads:
//   plain    the calculate command's fields (ReadCalcFields, the calculate
//            forms) and RunCalculation; in the age mode the fast RunAgeAtEvent
//            must give the outcome RunCalculation gives;
//   written  register dates (every form, spans too), ages as written or
//            under a rule, and the range calculations; an age range's least
//            age of two single days is the plain count, the days found lie
//            on the right side of the day given, and the GEDCOM value the
//            batch writes for them reads back as the same days.
// Any cell may be refused, with a Failure and nothing else.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/age_rule.h"
#include "calc/age_value.h"
#include "calc/bracket_text.h"
#include "calc/calc_fields.h"
#include "calc/calc_modes.h"
#include "calc/calculation.h"
#include "calc/date_text_in_force.h"
#include "calc/dates_by_rule.h"
#include "calc/gedcom_date.h"
#include "calc/integer_text.h"
#include "calc/range_calculation.h"
#include "calc/read_date_text.h"
#include "calc/written_age.h"
#include "calendar/changeover_table.h"
#include "calendar/failure.h"
#include "cli/csv_reader.h"

namespace {

using namespace chronika;

void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

enum Column : std::size_t {
    Mode,
    Birth,
    Event,
    Years,
    Months,
    Days,
    Pattern,
    Qualifier,
    MonthsOnly,
    Calendar,
    Rule
};
constexpr std::array<std::string_view, 11> ColumnNames{"mode",        "birth",    "event",   "years",
                                                       "months",      "days",     "pattern", "qualifier",
                                                       "months_only", "calendar", "rule"};
constexpr std::size_t RequiredColumns = 6;

// A header name as the batch matches it: any case, blanks around it.
bool Names(std::string_view text, std::string_view name)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return false;
    }
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    return std::equal(text.begin(), text.end(), name.begin(), name.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

struct Register {
    RegionalSettings Settings;
    int CurrentYear = 2026;
    std::array<std::optional<std::size_t>, ColumnNames.size()> Columns;
};

std::string_view Cell(const Register& reg, const std::vector<std::string_view>& fields, Column column)
{
    return reg.Columns[column] ? fields[*reg.Columns[column]] : std::string_view{};
}

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::int32_t SerialOf(const Ymd& day)
{
    return static_cast<std::int32_t>(DaySerialOfValidYmd(day.Year, day.Month, day.Day));
}

void PlainRoad(const Register& reg, CalcMode mode, const Changeover& calendar,
               const std::vector<std::string_view>& fields)
{
    const auto ageCell = [&](Column column) {
        const std::string_view text = Cell(reg, fields, column);
        return text.empty() ? std::string_view("0") : text;
    };
    const DateContext context{&reg.Settings, reg.CurrentYear, &calendar};
    Ymd birth;
    Ymd event;
    CalcInput input;
    input.Calendar.InForce = &calendar;
    input.DatePattern = Cell(reg, fields, Pattern);
    input.Qualifier = Cell(reg, fields, Qualifier);
    input.MonthsOnly = mode == ModeAgeAtEvent && Cell(reg, fields, MonthsOnly) == "1";
    ReadCalcFields(
        CalcFieldTexts{Cell(reg, fields, Birth), Cell(reg, fields, Event), ageCell(Years), ageCell(Months),
                       ageCell(Days)},
        mode,
        [&](std::string_view text, CalcDateField field) {
            const Ymd day = ReadDateText(text, context, CalculateDateForms(calendar)).Days.First;
            (field == CalcDateField::Birth ? birth : event) = day;
            return DaySerialOfValidYmd(day.Year, day.Month, day.Day);
        },
        input);
    const CalcOutcome outcome = RunCalculation(input, reg.Settings);
    if (mode == ModeAgeAtEvent) {
        CalcOutcome fast;
        RunAgeAtEvent(input, birth, event, fast);
        Check(fast.AnswerText == outcome.AnswerText && fast.Age == outcome.Age
              && fast.BirthDate == outcome.BirthDate && fast.EventDate == outcome.EventDate);
        return;
    }
    const TDateTime answer = mode == ModeBirthDate ? outcome.BirthDate : outcome.EventDate;
    std::string text;
    AppendTextInForce(text, input.DatePattern, answer, reg.Settings, input.Calendar);
    const Ymd day = YmdFromDaySerial(answer);
    GedcomFromInterval(DateInterval{day, day, ApproximationOfQualifier(input.Qualifier)},
                       GedcomWriting{&calendar, GedcomEdition::V551});
}

std::int32_t AgePart(std::string_view text, AgeRange range)
{
    const std::int32_t value = IsBlank(text) ? 0 : IntegerFromText(text);
    if (value < range.Min || value > range.Max) {
        throw Failure("outside the field");
    }
    return value;
}

void WrittenRoad(const Register& reg, CalcMode mode, const Changeover& calendar,
                 const std::vector<std::string_view>& fields)
{
    const DateContext context{&reg.Settings, reg.CurrentYear, &calendar};
    const auto readDate = [&](Column column) {
        return ReadDateText(Cell(reg, fields, column), context, RegisterDateForms).Days;
    };
    std::optional<AgeRule> rule;
    if (const std::string_view name = Cell(reg, fields, Rule); !name.empty()) {
        rule = AgeRuleFromName(name);
        if (!rule) {
            return;
        }
    }
    if (mode == ModeAgeAtEvent) {
        const DateInterval birth = readDate(Birth);
        const DateInterval event = readDate(Event);
        const bool monthsOnly = Cell(reg, fields, MonthsOnly) == "1";
        const AgeBounds bounds = AgeBoundsBetween(birth, event, monthsOnly);
        if (bounds.Refused) {
            Check(!(birth.First < event.Last));
            return;
        }
        Check(!AgeBefore(bounds.Greatest.Age, bounds.Least.Age));
        if (birth.IsOneDay() && event.IsOneDay()) {
            const AgeAnswer counted =
                CalcAgeAtEvent(SerialOf(birth.First), SerialOf(event.First), monthsOnly);
            Check(counted.Age == bounds.Least.Age && counted.Age == bounds.Greatest.Age);
        }
        return;
    }
    const bool findingBirth = mode == ModeBirthDate;
    const DateInterval given = readDate(findingBirth ? Event : Birth);
    const std::int32_t days = AgePart(Cell(reg, fields, Days), DaysFieldRange);
    const std::int32_t months = AgePart(Cell(reg, fields, Months), MonthsFieldRange);
    const std::string_view years = Cell(reg, fields, Years);
    std::optional<DateInterval> found;
    if (rule) {
        RecordedAge age{.Months = months, .Days = days};
        if (*rule == AgeRule::Bracket) {
            ReadBracket(years, age);
        } else {
            age.Years = AgePart(years, YearsFieldRange);
        }
        found = findingBirth ? BirthsByRule(given, age, *rule) : EventsByRule(given, age, *rule);
    } else {
        std::optional<WrittenAge> age;
        try {
            age = WrittenAge{AgeReading::Exact, AgeSpan{AgePart(years, YearsFieldRange), months, days}};
        } catch (const Failure&) {
            age = WrittenAgeFromText(years);
            if (!age) {
                return;
            }
        }
        found = findingBirth ? BirthsFor(given, *age) : EventsFor(given, *age);
    }
    if (!found) {
        return;
    }
    Check(!(found->Last < found->First));
    // Born on or before the last day of the event; an event on or after
    // the first day of the birth.
    Check(findingBirth ? !(given.Last < found->Last) : !(found->First < given.First));
    DateInterval answer = *found;
    answer.Approximation = given.Approximation != DateApproximation::None
                               ? given.Approximation
                               : ApproximationOfQualifier(Cell(reg, fields, Qualifier));
    const std::string gedcom = GedcomFromInterval(answer, GedcomWriting{&calendar, GedcomEdition::V551});
    const DateInterval again = ReadDateText(gedcom, context, RegisterDateForms).Days;
    Check(again.First == answer.First && again.Last == answer.Last);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    Register reg;
    // Day first (a British register) or month first.
    reg.Settings.ShortDateFormat = data[0] % 2 == 0 ? "dd/mm/yyyy" : "m/d/yy";
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t at = 0;
    CsvReader reader(
        [&](char* buffer, std::size_t capacity) {
            const std::size_t count = std::min(capacity, text.size() - at);
            std::memcpy(buffer, text.data() + at, count);
            at += count;
            return count;
        },
        text.size() + 16, 0);
    try {
        if (!reader.ReadRecord()) {
            return 0;
        }
        const std::vector<std::string_view>& names = reader.Fields();
        for (std::size_t field = 0; field < names.size(); ++field) {
            for (std::size_t column = 0; column < ColumnNames.size(); ++column) {
                if (Names(names[field], ColumnNames[column])) {
                    if (reg.Columns[column]) {
                        return 0; // named twice: the batch refuses the header
                    }
                    reg.Columns[column] = field;
                }
            }
        }
        for (std::size_t column = 0; column < RequiredColumns; ++column) {
            if (!reg.Columns[column]) {
                return 0;
            }
        }
        const std::size_t headerFields = names.size();
        while (reader.ReadRecord()) {
            const std::vector<std::string_view>& fields = reader.Fields();
            if (fields.size() != headerFields) {
                continue;
            }
            const std::optional<CalcMode> mode = CalcModeFromWord(Cell(reg, fields, Mode));
            const std::string_view calendarName = Cell(reg, fields, Calendar);
            const Changeover* calendar =
                calendarName.empty() ? &GregorianAlways : ChangeoverNamed(calendarName);
            if (!mode || calendar == nullptr) {
                continue;
            }
            try {
                PlainRoad(reg, *mode, *calendar, fields);
            } catch (const Failure&) {
            }
            try {
                WrittenRoad(reg, *mode, *calendar, fields);
            } catch (const Failure&) {
            }
        }
    } catch (const Failure&) {
        // not CSV: the batch stops with the reader's message
    }
    return 0;
}
