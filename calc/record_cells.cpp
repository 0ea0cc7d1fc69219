// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/record_cells.h"

#include <array>

#include "calc/bracket_text.h"
#include "calc/census_presets.h"
#include "calc/date_words.h"
#include "calc/gedcom_date.h"
#include "calc/integer_text.h"
#include "calc/written_age.h"

namespace chronika {

namespace {

// Turns the text cells of one age record into a record, the rule it is read by and its possible
// birth days, and condenses a person's records into one summary. RecordFromCells settles the event
// day and the given rule before it reads the years cell, because both can decide whether that cell
// is a bracket. Refusals made here go through Fail, which ties the reason to a cell. The two
// public summarizing functions set Common and then share SummarizeCommon, which derives the dates,
// phrase and candidates from it.
constexpr std::array<std::string_view, 6> CellNames{"event", "census", "years", "months", "days", "rule"};

[[noreturn]] void Fail(RecordCell cell, const std::string& reason)
{
    throw RecordCellFailure(cell, reason);
}

std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// A months or days cell, trimmed: blank is 0.
std::int32_t PartCell(RecordCell cell, std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    try {
        const std::int32_t value = IntegerFromText(text);
        if (value < 0) {
            Fail(cell, "Age Cannot Be Negative");
        }
        return value;
    } catch (const RecordCellFailure&) {
        // The negative refusal above is itself a Failure, so this handler has to stand before the
        // general one to pass it on as thrown.
        throw;
    } catch (const Failure& failure) {
        Fail(cell, failure.what());
    }
}

// The census and the event day a record names.
struct EventRead {
    const CensusPreset* Census = nullptr;
    Ymd Day;
};

// A filled census cell settles the day, and the event cell is then not looked at. A census code in
// the event cell is tried before any date form.
EventRead ReadEvent(const RecordCells& cells, const DateContext& context)
{
    const std::string_view censusText = cells.Census;
    if (!censusText.empty()) {
        if (const CensusPreset* census = CensusPresetByCode(censusText)) {
            return {census, census->Day};
        }
        Fail(RecordCell::Census,
             Quoted(censusText) + " is not a census (EW1841 to EW1921, US1790 to US1950)");
    }
    const std::string_view text = cells.Event;
    if (text.empty()) {
        Fail(RecordCell::Event, "no event date or census");
    }
    if (const CensusPreset* census = CensusPresetByCode(text)) {
        return {census, census->Day};
    }
    DateRead read;
    try {
        read = ReadDateText(text, context, RegisterDateForms);
    } catch (const Failure& failure) {
        Fail(RecordCell::Event, failure.what());
    }
    // The register forms also take spans and approximations, so MAR 1851, which covers 31 days,
    // parses without error and is refused only here.
    if (!read.Days.IsOneDay() || read.Days.Approximation != DateApproximation::None) {
        Fail(RecordCell::Event, Quoted(text) + " is not one day: an age counts from the event's day");
    }
    return {nullptr, read.Days.First};
}

// The years cell, and the rule its form implies.
struct YearsRead {
    // Empty when the form of the cell leaves the rule open.
    std::optional<AgeRule> Implied;
    bool PartsInYears = false; // the years cell gave the whole age
};

// text is the years cell; the months and days cells may not add to an age
// written out.
YearsRead ReadYears(std::string_view text, bool bracket, const RecordCells& cells, RecordedAge& age)
{
    // Under a bracket the result stays at its defaults, so RecordFromCells still reads the months
    // and days cells and checks them against the rule.
    if (bracket) {
        try {
            ReadBracket(text, age);
        } catch (const Failure& failure) {
            Fail(RecordCell::Years, failure.what());
        }
        return {};
    }
    if (text.empty()) {
        return {};
    }
    // The search starts at the second character: "16-26" is caught here, while the minus of "-5"
    // is left for the integer reading and the caller's check for negative years.
    if (text.ends_with('+') || text.find('-', 1) != std::string_view::npos) {
        Fail(RecordCell::Years, Quoted(text) + " is a bracket: give the rule bracket");
    }
    try {
        age.Years = IntegerFromText(text);
        return {};
    } catch (const Failure& failure) {
        // Words are tried only after the whole number fails; if both fail, the reason reported is
        // that of the number.
        const std::optional<WrittenAge> written = WrittenAgeFromText(text);
        if (!written) {
            Fail(RecordCell::Years, failure.what());
        }
        YearsRead read;
        switch (written->Reading) {
        case AgeReading::Below:
        case AgeReading::Above:
            // Fail does not return, so these cases cannot run on into the next.
            Fail(RecordCell::Years, Quoted(text)
                                        + " is a limit, not an age: write a bracket (0-1, 45+) under the"
                                          " rule bracket");
        case AgeReading::InfantMonths:
            read.Implied = AgeRule::Months;
            break;
        case AgeReading::NthYear:
            read.Implied = AgeRule::NthYear;
            break;
        case AgeReading::Exact:
            break;
        }
        age.Years = written->Age.Years;
        age.Months = written->Age.Months;
        age.Days = written->Age.Days;
        // A written age is the whole age, as in the batch's years cell.
        if (PartCell(RecordCell::Months, cells.Months) != 0 || PartCell(RecordCell::Days, cells.Days) != 0) {
            Fail(RecordCell::Years, Quoted(text) + " is a whole age: leave the months and days cells blank");
        }
        // Keeps the caller from overwriting the parts just stored: for "25y 6m" the blank months
        // cell would otherwise put 0 over the 6.
        read.PartsInYears = true;
        return read;
    }
}

// Months or days the rule would drop.
void CheckReadByRule(const RecordedAge& age, AgeRule rule, bool partsInYears)
{
    // The blame falls on the cell the user has to change: parts written out in the years cell are
    // charged to it, even though the months and days cells exist.
    if (const std::optional<DroppedAgeParts> dropped = AgePartsDroppedBy(rule, age.Months, age.Days)) {
        Fail(partsInYears      ? RecordCell::Years
             : dropped->Months ? RecordCell::Months
                               : RecordCell::Days,
             dropped->Reason);
    }
}

} // namespace

std::string_view RecordCellName(RecordCell cell) noexcept
{
    // The enum value is the index, so CellNames must keep the order of RecordCell.
    return CellNames[static_cast<std::size_t>(cell)];
}

RecordReading RecordFromCells(const RecordCells& written, const DateContext& context,
                              std::optional<AgeRule> defaultRule)
{
    // Blanks around a cell are no part of it.
    const RecordCells cells{.Event = TrimmedBlanks(written.Event),
                            .Census = TrimmedBlanks(written.Census),
                            .Years = TrimmedBlanks(written.Years),
                            .Months = TrimmedBlanks(written.Months),
                            .Days = TrimmedBlanks(written.Days),
                            .Rule = TrimmedBlanks(written.Rule)};
    const EventRead event = ReadEvent(cells, context);
    std::optional<AgeRule> given = defaultRule;
    if (const std::string_view ruleText = cells.Rule; !ruleText.empty()) {
        // A filled rule cell replaces the caller's default, and an unknown name is refused rather
        // than falling back to it.
        given = AgeRuleFromName(ruleText);
        if (!given) {
            Fail(RecordCell::Rule, Quoted(ruleText) + " is not a rule (" + AgeRuleNameList() + ")");
        }
    }
    // Tests for blank text, not for zero: a lone "0" in one of these cells is an age given.
    if (cells.Years.empty() && cells.Months.empty() && cells.Days.empty()) {
        Fail(RecordCell::Years, "no age given");
    }

    RecordReading reading;
    WrittenRecord& record = reading.Record;
    if (event.Census != nullptr) {
        record.Census = std::string(event.Census->Code); // the census gives the day
    } else {
        record.Event = event.Day;
    }
    RecordedAge& age = record.Age;
    // A given rule decides alone, so the census's own bracket rule counts only when neither the
    // rule cell nor the default names one.
    const bool bracket = given ? *given == AgeRule::Bracket
                               : event.Census != nullptr && event.Census->Rule == AgeRule::Bracket;
    const YearsRead years = ReadYears(cells.Years, bracket, cells, age);
    if (!years.PartsInYears) {
        age.Months = PartCell(RecordCell::Months, cells.Months);
        age.Days = PartCell(RecordCell::Days, cells.Days);
    }
    if (age.Years < 0) {
        Fail(RecordCell::Years, "Age Cannot Be Negative");
    }
    // Only the nth-year form insists on its rule. "3/12" under a given rule exact stays exact, and
    // CheckReadByRule then judges its months.
    if (years.Implied == AgeRule::NthYear && given && *given != AgeRule::NthYear) {
        Fail(RecordCell::Years, Quoted(cells.Years) + " is counted by the rule nth-year, not "
                                    + std::string(AgeRuleName(*given)));
    }
    AgeRule rule = given           ? *given
                   : years.Implied ? *years.Implied
                   : event.Census  ? event.Census->Rule
                                   : AgeRule::Years;
    // Compares the rule itself, not where it came from, so naming the census's own rule in the
    // rule cell gives the same reading as leaving it blank. This has to precede CheckReadByRule:
    // EW1851 with 0 years 3 months must be checked under months, the rule that reads them.
    if (event.Census != nullptr && rule == event.Census->Rule) {
        rule = PresetRuleFor(*event.Census, age);
    }
    record.Rule = rule;
    CheckReadByRule(age, rule, years.PartsInYears);
    try {
        // Counts from the day found by ReadEvent, which is there for a census too, although the
        // record then holds only the census code.
        reading.Births = BirthSetOf(event.Day, age, rule);
    } catch (const Failure& failure) {
        Fail(RecordCell::Years, failure.what());
    }
    return reading;
}

namespace {

// Common's dates, phrase and candidates, from Common as set.
void SummarizeCommon(PersonSummary& summary, const GedcomWriting& writing)
{
    // The count, candidates and phrase are reset first because a summary may be reused. With no
    // day in Common the two dates are not written, so readers should ask HasAnswer before using
    // them.
    summary.DayCount = summary.Common.DayCount();
    summary.CandidateCount = 0;
    summary.Phrase.clear();
    if (summary.Common.IsEmpty()) {
        return;
    }
    summary.EarliestDate = YmdFromDaySerial(summary.Common.First());
    summary.LatestDate = YmdFromDaySerial(summary.Common.Last());
    AppendGedcomPhrase(summary.Phrase, summary.EarliestDate, summary.LatestDate, writing);
    // Guards the fixed array: 7 days fill it exactly, while 8 leave CandidateCount at 0.
    if (summary.DayCount > PersonSummary::MaxCandidates) {
        return;
    }
    // A listed set is copied day by day, since its days need not follow one another; otherwise the
    // set is walked as an unbroken run from first to last.
    if (summary.Common.IsListed()) {
        for (const DaySerial day : summary.Common.ListedDays()) {
            summary.Candidates[summary.CandidateCount++] = day;
        }
    } else {
        for (DaySerial day = summary.Common.First(); day <= summary.Common.Last(); ++day) {
            summary.Candidates[summary.CandidateCount++] = day;
        }
    }
}

} // namespace

void SummarizeRecords(const BirthRecords& records, PersonSummary& summary, const GedcomWriting& writing)
{
    summary.Common = records.Common();
    summary.Conflict = records.Conflict();
    // Drops labels that an earlier SummarizeBestFit may have left in the same summary.
    summary.LeftOut.clear();
    SummarizeCommon(summary, writing);
}

void SummarizeBestFit(const BestFit& fit, PersonSummary& summary, const GedcomWriting& writing)
{
    summary.Common = fit.Births;
    summary.Conflict.reset();
    // One label in both places marks a record that fails by itself: with Fitted 0 and LeftOut 3, 5
    // the conflict is 3 and 3. Without any records LeftOut is empty too, and no conflict is
    // reported.
    if (fit.Fitted == 0 && !fit.LeftOut.empty()) {
        const std::uint64_t first = fit.LeftOut.front();
        summary.Conflict = RecordsConflict{.First = first, .Second = first};
    }
    summary.LeftOut = fit.LeftOut;
    SummarizeCommon(summary, writing);
}

} // namespace chronika
