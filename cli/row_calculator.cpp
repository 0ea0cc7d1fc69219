// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/row_calculator.h"

#include <optional>

#include "calc/age_value.h"
#include "calc/bracket_text.h"
#include "calc/calc_fields.h"
#include "calc/date_text.h"
#include "calc/date_text_in_force.h"
#include "calc/dates_by_rule.h"
#include "calc/integer_text.h"
#include "calc/log_line.h"
#include "calc/range_calculation.h"
#include "calc/read_date_text.h"
#include "calendar/failure.h"

namespace chronika {

namespace {

// Turns the cells of one register row into the texts of its result columns. Calculate settles
// mode, calendar and rule first, because they decide which cells are read and how; it then reads
// the dates and the age, and ends either in AgeAtEvent or in a range calculation whose days
// DateAnswer words. The readers throw a Failure that holds a reason alone, and the step that knows
// the column catches it and throws it again through here. Nothing is kept between rows: settings
// come from the defaults, and everything read from a row lives in locals or in the caller's
// RowResult.
[[noreturn]] void FailIn(std::string_view column, std::string_view reason)
{
    throw Failure("column " + std::string(column) + ": " + std::string(reason));
}

// The calendar's failure for a day shifted off its ends (date_shift.h).
constexpr std::string_view ShiftOffCalendar = "Invalid Date";

// An answer day that would fall off the calendar: past 31 December 9999 for
// an event, before 1 January 0001 for a birth. A given span of days ("AFT
// 1752" runs to 31 December 9999) is named as the cause, a given day the
// answer's own column.
[[noreturn]] void FailOffCalendar(const DateInterval& given, bool findingBirth, std::string_view givenText)
{
    const std::string text = "'" + std::string(givenText) + "'";
    const std::string_view end = findingBirth ? "before 1 January 0001" : "past 31 December 9999";
    // With a single day the age alone carries the answer off: a birth on 1 January 9990 and an age
    // of 20 years would need the year 10010, so the event column is named.
    if (given.IsOneDay()) {
        FailIn(findingBirth ? "birth" : "event", std::string(findingBirth ? "the birth date, that age before "
                                                                          : "the event date, that age after ")
                                                     + text + ", would be " + std::string(end));
    }
    // Reached for spans alone, since FailIn does not return. The column named is the given one,
    // the reverse of the choice above.
    FailIn(findingBirth ? "event" : "birth",
           text + " is a span of days, and the " + std::string(findingBirth ? "birth" : "event")
               + " date that age " + (findingBirth ? "before its first" : "after its last") + " would be "
               + std::string(end) + "; give a span that "
               + (findingBirth ? "begins later" : "ends earlier (BET 1752 AND 1800)"));
}

// Text that is no number and a number out of range both leave as a failure of this column; a blank
// cell gives 0, which is then checked against the range like any other value.
std::int32_t AgePartFrom(std::string_view column, std::string_view text, AgeRange range)
{
    try {
        const std::int32_t value = AgeCellNumber(text);
        CheckAgePart(value, text, range);
        return value;
    } catch (const Failure& failure) {
        FailIn(column, failure.what());
    }
}

// Goes through LoggedAgePart, as FieldsOut does for parts held as numbers, so that both ways of
// filling a ResultRow print an age part alike.
std::string AgePartText(std::int32_t part)
{
    return std::to_string(LoggedAgePart(part));
}

// "44 Years 2 Months 30 Days to 45 Years 2 Months 29 Days ", and
// "44 to 46 Years " where both ends are whole years.
std::string AgeRangeText(const AgeBounds& bounds, bool monthsOnly)
{
    const AgeSpan& least = bounds.Least.Age;
    const AgeSpan& greatest = bounds.Greatest.Age;
    // Months and days must be 0 at both ends: 44 years to 46 years 1 month keeps the long form, or
    // the month would be lost.
    if (!monthsOnly && least.Months == 0 && least.Days == 0 && greatest.Months == 0 && greatest.Days == 0) {
        return std::to_string(least.Years) + " to " + std::to_string(greatest.Years)
               + std::string(YearsLiteral);
    }
    // AnswerText ends in a blank of its own, so none is added before "to".
    return bounds.Least.AnswerText + "to " + bounds.Greatest.AnswerText;
}

} // namespace

bool IsBlankCell(std::string_view text) noexcept
{
    // An empty text has no character to find and so counts as blank too. Space and tab are the
    // only blanks known here.
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::int32_t AgeCellNumber(std::string_view text)
{
    return IsBlankCell(text) ? 0 : IntegerFromText(text);
}

// Both ends of the range are allowed. The text serves only the message, which quotes the cell as
// written and not the number read from it.
void CheckAgePart(std::int32_t value, std::string_view text, AgeRange range)
{
    if (value < range.Min || value > range.Max) {
        throw Failure("'" + std::string(text) + "' is outside the range " + std::to_string(range.Min) + " to "
                      + std::to_string(range.Max));
    }
}

// Only a cell with no characters gives the fallback; one holding a space is refused, unlike a
// blank age cell.
bool MonthsOnlyFrom(std::string_view text, bool fallback)
{
    if (text.empty()) {
        return fallback;
    }
    if (text == "0" || text == "1") {
        return text == "1";
    }
    throw Failure("'" + std::string(text) + "' is not a valid months_only value (0 or 1)");
}

// An unknown name throws, so a null result can only be a null fallback. Calculate dereferences
// what it gets, which makes a default calendar a precondition.
const Changeover* CalendarFrom(std::string_view text, const Changeover* fallback)
{
    if (text.empty()) {
        return fallback;
    }
    const Changeover* changeover = ChangeoverNamed(text);
    if (changeover == nullptr) {
        throw Failure("'" + std::string(text) + "' is not a valid calendar (" + ChangeoverNames() + ")");
    }
    return changeover;
}

// An empty result means that no rule applies, and comes only from the fallback; a name that is not
// known throws and is never taken for "no rule".
std::optional<AgeRule> RuleFrom(std::string_view text, std::optional<AgeRule> fallback)
{
    if (text.empty()) {
        return fallback;
    }
    if (const std::optional<AgeRule> rule = AgeRuleFromName(text)) {
        return rule;
    }
    throw Failure("'" + std::string(text) + "' is not a rule (" + AgeRuleNameList() + ")");
}

// The views point into this RowResult, which must stay alive and unchanged until the row is
// written; calculating the next row into it ends their use. AgeParts and the two Plain flags keep
// their defaults, so the age goes out as text and the writer looks at each filled field for
// quotes.
ResultRow RowResult::Row() const
{
    return ResultRow{.Answer = Answer,
                     .BirthDate = BirthDate,
                     .EventDate = EventDate,
                     .AgeYears = AgeYears,
                     .Months = Months,
                     .Days = Days,
                     .Status = Status,
                     .Error = Error,
                     .AgeMin = AgeMin,
                     .AgeMax = AgeMax,
                     .Gedcom = Gedcom};
}

// The defaults are held by reference, not copied, and must outlive the calculator.
RowCalculator::RowCalculator(const CalcDefaults& defaults, AnswerStyle style)
    : defaults_(defaults), style_(style)
{
}

// Every form a register is written in, in the calendar in force.
DateInterval RowCalculator::ReadDate(std::string_view column, std::string_view text,
                                     const Changeover& calendar) const
{
    try {
        return ReadDateText(text, DateContext{&defaults_.Settings, defaults_.CurrentYear, &calendar},
                            RegisterDateForms)
            .Days;
    } catch (const Failure& failure) {
        FailIn(column, failure.what());
    }
}

// The years cell, read after the days and months: a number, or a whole age
// as written ("3/12", "in his 5th year") where months and days are empty.
WrittenAge RowCalculator::ReadYears(std::string_view years, std::int32_t months, std::int32_t days) const
{
    // A plain number is tried first. When that fails the cell is tried as a written age, and if it
    // is not one either, the number's failure goes on as it is, already naming the column.
    try {
        return WrittenAge{AgeReading::Exact,
                          AgeSpan{AgePartFrom("years", years, YearsFieldRange), months, days}};
    } catch (const Failure& failure) {
        std::optional<WrittenAge> written = WrittenAgeFromText(years);
        if (!written) {
            throw;
        }
        // A whole age leaves no room for more parts: "3/12" beside 4 in the months cell fails in
        // months, and beside 10 in the days cell alone in days. A 0 in either cell passes like a
        // blank.
        if (months != 0 || days != 0) {
            FailIn(months != 0 ? "months" : "days", "the years column's '" + std::string(years)
                                                        + "' is a whole age; leave months and days empty");
        }
        try {
            // A written age did not pass through AgePartFrom, so its parts meet the same field
            // limits here. Each message quotes the whole years cell, the only place they came
            // from.
            CheckAgePart(written->Age.Years, years, YearsFieldRange);
            CheckAgePart(written->Age.Months, years, MonthsFieldRange);
            CheckAgePart(written->Age.Days, years, DaysFieldRange);
        } catch (const Failure& range) {
            FailIn("years", range.what());
        }
        return *written;
    }
}

void RowCalculator::Calculate(const RowCells& cells, RowResult& result) const
{
    // The caller may pass the same result for row after row; without the reset, fields that this
    // row leaves empty, such as AgeMin or Error, would still show an earlier row's text.
    result = RowResult{};
    CalcInput input;
    try {
        input.Mode = ModeFromText(cells.Mode);
    } catch (const Failure& failure) {
        FailIn("mode", failure.what());
    }
    input.Calendar = defaults_.Calendar;
    try {
        // The row's cell replaces only the changeover; the other calendar settings stay as the
        // defaults have them.
        input.Calendar.InForce = CalendarFrom(cells.Calendar, defaults_.Calendar.InForce);
    } catch (const Failure& failure) {
        FailIn("calendar", failure.what());
    }
    std::optional<AgeRule> rule = defaults_.Rule;
    try {
        rule = RuleFrom(cells.Rule, rule);
    } catch (const Failure& failure) {
        FailIn("rule", failure.what());
    }
    // --rule sets the rows that read an age; an age row counts its age
    // from the dates, so a rule written in it is a mistake in the register.
    if (input.Mode == ModeAgeAtEvent) {
        // Tests the cell and not the rule in force, so a default rule does not fail an age row but
        // is dropped below.
        if (!cells.Rule.empty()) {
            FailIn("rule", "the mode age counts the age from the dates; a rule belongs to the "
                           "modes birth and event");
        }
        rule.reset();
    }
    const Changeover& calendar = *input.Calendar.InForce;
    // Here and for the qualifier an empty cell takes the default, while one of blanks is used as
    // it stands.
    input.DatePattern = cells.Pattern.empty() ? defaults_.Pattern : std::string(cells.Pattern);
    input.Qualifier = cells.Qualifier.empty() ? defaults_.Qualifier : std::string(cells.Qualifier);
    // In the modes birth and event the months_only cell is not looked at, so even a bad value
    // there does not fail the row.
    if (input.Mode == ModeAgeAtEvent) {
        try {
            input.MonthsOnly = MonthsOnlyFrom(cells.MonthsOnly, defaults_.MonthsOnly);
        } catch (const Failure& failure) {
            FailIn("months_only", failure.what());
        }
    }
    DateInterval birth;
    DateInterval event;
    std::int32_t days = 0;
    std::int32_t months = 0;
    WrittenAge age;
    RecordedAge recorded;
    // VisitCalcFields picks the fields the mode needs and their order, and the first callback to
    // throw decides which column is reported. Days and months have to come before years, because
    // the years branch uses both values.
    VisitCalcFields(
        input.Mode,
        [&](CalcDateField field) {
            if (field == CalcDateField::Birth) {
                birth = ReadDate("birth", cells.Birth, calendar);
            } else {
                event = ReadDate("event", cells.Event, calendar);
            }
        },
        [&](CalcAgeField field) {
            switch (field) {
            case CalcAgeField::Days:
                days = AgePartFrom("days", cells.Days, DaysFieldRange);
                break;
            case CalcAgeField::Months:
                months = AgePartFrom("months", cells.Months, MonthsFieldRange);
                break;
            case CalcAgeField::Years:
                // A blank is unknown: one filled cell makes the others 0.
                if (IsBlankCell(cells.Years) && IsBlankCell(cells.Months) && IsBlankCell(cells.Days)) {
                    FailIn("years", "no age given");
                }
                // Fills either recorded or age and leaves the other at its default; the later
                // steps choose between the two by the same test of rule.
                if (rule) {
                    recorded = ReadRecordedAge(cells, *rule, months, days);
                } else {
                    age = ReadYears(cells.Years, months, days);
                }
                break;
            }
        });
    if (input.Mode == ModeAgeAtEvent) {
        AgeAtEvent(birth, event, input.MonthsOnly, input, result);
        return;
    }
    const bool findingBirth = input.Mode == ModeBirthDate;
    // The given side is the date the row supplies: the event when a birth is sought, the birth
    // when an event is.
    const DateInterval& given = findingBirth ? event : birth;
    std::optional<DateInterval> found;
    try {
        if (rule) {
            found =
                findingBirth ? BirthsByRule(given, recorded, *rule) : EventsByRule(given, recorded, *rule);
        } else {
            found = findingBirth ? BirthsFor(given, age) : EventsFor(given, age);
        }
    } catch (const Failure& failure) {
        // The failure is recognised by its text alone, so ShiftOffCalendar has to match the
        // calendar's message exactly. With any other wording the row would be reported under
        // years, without the advice about the span.
        if (failure.what() == ShiftOffCalendar) {
            FailOffCalendar(given, findingBirth, findingBirth ? cells.Event : cells.Birth);
        }
        FailIn("years", failure.what()); // the age the rule refuses ("Nth Year Starts At 1")
    }
    // No matching day is an empty result and not an exception, so it needs its own message after
    // the try block.
    if (!found) {
        FailIn("years",
               findingBirth
                   ? "no birth date gives the age '" + std::string(cells.Years) + "' at the event"
                   : "no event date gives the age '" + std::string(cells.Years) + "' from the birth");
    }
    DateAnswer(given, *found, findingBirth, input, result);
    // The age as read: its parts, or the years cell as written ("3/12",
    // "in his 5th year", a bracket "16-26").
    const bool asWritten =
        rule.has_value() ? rule.value() == AgeRule::Bracket : age.Reading != AgeReading::Exact;
    // Under a rule only a bracket is kept as written; without one, any reading but Exact is.
    // Months and Days then stay empty, since the age has no exact parts to show.
    if (asWritten) {
        result.AgeYears = cells.Years;
    } else {
        // Cells left blank were read as 0, so years 44 with blank months and days is reported as
        // the parts 44, 0 and 0.
        const AgeSpan parts = rule ? AgeSpan{recorded.Years, recorded.Months, recorded.Days} : age.Age;
        result.AgeYears = AgePartText(parts.Years);
        result.Months = AgePartText(parts.Months);
        result.Days = AgePartText(parts.Days);
    }
}

RecordedAge RowCalculator::ReadRecordedAge(const RowCells& cells, AgeRule rule, std::int32_t months,
                                           std::int32_t days) const
{
    RecordedAge age{.Months = months, .Days = days};
    // A bracket such as "16-26" is not one number, so ReadBracket takes the whole cell and fills
    // the age itself; the other rules need a plain number of years.
    if (rule == AgeRule::Bracket) {
        try {
            ReadBracket(cells.Years, age);
        } catch (const Failure& failure) {
            FailIn("years", failure.what());
        }
    } else {
        try {
            age.Years = AgePartFrom("years", cells.Years, YearsFieldRange);
        } catch (const Failure&) {
            // A cell like "in his 5th year" already says how it was counted and would compete with
            // the rule, so it gets a reason of its own. Anything else keeps the failure from
            // AgePartFrom, which names the column already.
            if (WrittenAgeFromText(cells.Years)) {
                FailIn("years", "'" + std::string(cells.Years)
                                    + "' is an age as written, which says how it was counted; "
                                      "leave the rule empty");
            }
            throw;
        }
    }
    // A part the rule does not read would be dropped without a word.
    if (const std::optional<DroppedAgeParts> dropped = AgePartsDroppedBy(rule, months, days)) {
        // Comes after the years cell has been read, so a bad years cell is reported ahead of a
        // part the rule would drop.
        FailIn(dropped->Months ? "months" : "days", dropped->Reason);
    }
    return age;
}

void RowCalculator::AgeAtEvent(const DateInterval& birth, const DateInterval& event, bool monthsOnly,
                               const CalcInput& input, RowResult& result) const
{
    // Both dates are written before the age is judged, so a refused row still shows how its cells
    // were read.
    result.BirthDate = DatesText(birth, input);
    result.EventDate = DatesText(event, input);
    const AgeBounds bounds = AgeBoundsBetween(birth, event, monthsOnly);
    if (bounds.Refused) {
        // A refusal is a result and not a Failure: the row is returned with its dates, zero age
        // parts and empty AgeMin and AgeMax.
        result.Status = RowStatus::Refused;
        // No GEDCOM age says it: the reason goes where reasons go.
        (style_.Gedcom ? result.Error : result.Answer) = BirthNotBeforeEvent;
        result.AgeYears = result.Months = result.Days = "0";
        return;
    }
    // Two single days leave one possible age, so the least bound is the answer and AgeMin and
    // AgeMax stay empty.
    if (birth.IsOneDay() && event.IsOneDay()) {
        const AgeSpan& age = bounds.Least.Age;
        result.Answer = style_.Gedcom ? GedcomFromAge(age) : bounds.Least.AnswerText;
        result.AgeYears = AgePartText(age.Years);
        result.Months = AgePartText(age.Months);
        result.Days = AgePartText(age.Days);
        return;
    }
    // With a span on either side the age has two ends, so AgeYears, Months and Days stay empty.
    // The bounds are GEDCOM ages whatever the answer's style.
    result.AgeMin = GedcomFromAge(bounds.Least.Age);
    result.AgeMax = GedcomFromAge(bounds.Greatest.Age);
    // GEDCOM has no age range: the answer is its lower bound, the ends
    // stay in AgeMin and AgeMax.
    result.Answer = style_.Gedcom ? "> " + result.AgeMin : AgeRangeText(bounds, monthsOnly);
}

void RowCalculator::DateAnswer(const DateInterval& given, const DateInterval& found, bool findingBirth,
                               const CalcInput& input, RowResult& result) const
{
    // A copy, because the approximation is set on the answer and the days found must stay as the
    // caller has them. What the given date says wins over the qualifier.
    DateInterval answer = found;
    // "ABT 1806" in, "ABT ..." out; else the qualifier's word ("Abt ": ABT).
    answer.Approximation = given.Approximation != DateApproximation::None
                               ? given.Approximation
                               : ApproximationOfQualifier(input.Qualifier);
    // Filled in either style, so the gedcom column does not depend on how the answer is worded.
    result.Gedcom = GedcomFromInterval(answer, GedcomWriting{input.Calendar.InForce, style_.Edition});
    // The qualifier is put in front with no blank added: "Abt " has to bring its own.
    result.Answer = style_.Gedcom ? result.Gedcom : input.Qualifier + DatesText(answer, input);
    (findingBirth ? result.BirthDate : result.EventDate) = DatesText(answer, input);
    (findingBirth ? result.EventDate : result.BirthDate) = DatesText(given, input);
}

// Uses only the first and last day, so an approximation does not show in this text; the answer
// gets it from the qualifier or from the GEDCOM value.
std::string RowCalculator::DatesText(const DateInterval& interval, const CalcInput& input) const
{
    // The conversion takes the day as valid without a test, so an interval must hold real calendar
    // days before it comes here.
    const auto serial = [](const Ymd& day) { return DaySerialOfValidYmd(day.Year, day.Month, day.Day); };
    std::string text;
    AppendTextInForce(text, input.DatePattern, serial(interval.First), defaults_.Settings, input.Calendar);
    // A single day is written once; a span gives its first day, " to " and its last day, both in
    // the same pattern and calendar.
    if (!interval.IsOneDay()) {
        text += " to ";
        AppendTextInForce(text, input.DatePattern, serial(interval.Last), defaults_.Settings, input.Calendar);
    }
    return text;
}

} // namespace chronika
