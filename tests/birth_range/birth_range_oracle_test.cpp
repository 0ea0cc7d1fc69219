// SPDX-License-Identifier: GPL-3.0-or-later
// The engine against a brute-force scan: for many random records and every
// rule, each day in a window around the answer (and around where the age
// points, and around each bound) belongs to the engine's set exactly when
// the rule's count of that day, done the slow way, matches the record.
// The best fit of a person's records against a count, day by day, of the
// records each day fits once widened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "calc/best_fit.h"
#include "calc/birth_range.h"
#include "calc/calculation.h"
#include "calendar/date_shift.h"

namespace chronika {
namespace {

Ymd YmdOf(DaySerial day)
{
    return YmdFromDaySerial(day);
}

DaySerial SerialOf(const Ymd& date)
{
    return static_cast<DaySerial>(DaySerialFromYmd(date.Year, date.Month, date.Day));
}

// Our own count, through the age mode's public calculation.
AgeSpan OwnAge(DaySerial birth, DaySerial event, bool monthsOnly)
{
    return CalcAgeAtEvent(birth, event, monthsOnly).Age;
}

// The anniversary count the slow way: try each year count down from the
// most it could be, then each month count down from 12.
AgeSpan NaiveAnniversaryAge(DaySerial birth, DaySerial event)
{
    const Ymd from = YmdOf(birth);
    const Ymd to = YmdOf(event);
    std::int32_t years = to.Year - from.Year + 1;
    while (years > 0 && (from.Year + years > 9999 || SerialOf(ShiftYears(from, years)) > event)) {
        --years;
    }
    std::int32_t months = 12;
    while (months > 0
           && (from.Year + years + 1 > 9999 || SerialOf(ShiftMonths(from, 12 * years + months)) > event)) {
        --months;
    }
    return AgeSpan{years, months, event - SerialOf(ShiftMonths(from, 12 * years + months))};
}

// The thirty-day method as arithmetic in a year of twelve 30-day months:
// a day written (y, m, d) sits at 360 y + 30 m + d. The subtraction lands
// on the written day at the event's place less the age's; that written day
// is the birth day itself, or, past its month's end, the day it carries to.
// A written day of 31 arises only from the event's own 31 with no days off.
bool ThirtyDayMatches(DaySerial birth, DaySerial event, const AgeSpan& age)
{
    const Ymd e = YmdOf(event);
    const Ymd b = YmdOf(birth);
    const std::int64_t target =
        360LL * e.Year + 30LL * e.Month + e.Day - (360LL * age.Years + 30LL * age.Months + age.Days);
    const auto writtenAt = [&](std::int64_t year, std::int64_t month, std::int64_t day) {
        const bool dayAllowed = e.Day - age.Days == 31 ? day == 31 : day <= 30;
        return dayAllowed && 360 * year + 30 * month + day == target;
    };
    if (writtenAt(b.Year, b.Month, b.Day)) {
        return true;
    }
    // Written as a day past the end of the month before (30 Feb -> 2 Mar).
    const int previousMonth = b.Month == 1 ? 12 : b.Month - 1;
    const int previousYear = b.Month == 1 ? b.Year - 1 : b.Year;
    if (previousYear < 1) {
        return false;
    }
    const int carried = MonthLength(previousYear, previousMonth) + b.Day;
    return carried <= 31 && writtenAt(previousYear, previousMonth, carried);
}

// A birth on the event day itself is age 0 by every count (the age mode
// answers 0 for it, with its refusal beside).
bool SlowMatches(DaySerial birth, DaySerial event, const RecordedAge& age, AgeRule rule)
{
    if (birth > event) {
        return false;
    }
    const AgeSpan span{age.Years, age.Months, age.Days};
    const std::int32_t years = OwnAge(birth, event, false).Years;
    switch (rule) {
    case AgeRule::Exact:
        return OwnAge(birth, event, false) == span;
    case AgeRule::Years:
        return years == age.Years;
    case AgeRule::Months:
        return OwnAge(birth, event, true).Months == 12 * age.Years + age.Months;
    case AgeRule::Rounded5:
        if (age.Years >= 15 && age.Years % 5 == 0) {
            return years >= age.Years && years <= age.Years + 4;
        }
        return years == age.Years;
    case AgeRule::NthYear:
        return years == age.Years - 1;
    case AgeRule::Bracket:
        return years >= age.Years && (!age.UnderYears || years < *age.UnderYears);
    case AgeRule::Anniversary:
        return NaiveAnniversaryAge(birth, event) == span;
    case AgeRule::ThirtyDay:
        // The subtraction can carry onto the event itself ("30 Feb" is 2 Mar).
        return (birth < event || span == AgeSpan{}) && ThirtyDayMatches(birth, event, span);
    case AgeRule::Tombstone:
        return SlowMatches(birth, event, age, AgeRule::Anniversary)
               || SlowMatches(birth, event, age, AgeRule::ThirtyDay);
    }
    return false;
}

// Records that stress the edges: event days at month ends, 28 Feb to 1 Mar
// and the first years of the calendar; ages that reach back to year 1; for
// the exact rules, half are the counted age of a real birth day.
class RecordMaker {
public:
    explicit RecordMaker(unsigned seed) : Random_(seed) {}

    DaySerial Event()
    {
        const int kind = Pick(0, 9);
        int year = Pick(1, 9999);
        if (kind == 0) {
            year = Pick(1, 30);
        } else if (kind < 4) {
            year = Pick(1600, 2100);
        }
        int month = Pick(1, 12);
        int day = Pick(1, MonthLength(year, month));
        if (kind >= 4 && kind < 7) {
            day = MonthLength(year, month) - Pick(0, 2);
        } else if (kind == 7) {
            month = Pick(2, 3);
            day = month == 2 ? MonthLength(year, 2) - Pick(0, 1) : 1;
        }
        if (year == 1 && month == 1 && day == 1) {
            day = 2;
        }
        return SerialOf(Ymd{year, month, day});
    }

    RecordedAge Age(DaySerial event, AgeRule rule)
    {
        const Ymd e = YmdOf(event);
        RecordedAge age;
        age.Years = Pick(0, 3) == 0 ? std::max(0, e.Year - Pick(-1, 2)) : Pick(0, 110);
        // An age of 0: the event's own day belongs to it.
        if (Pick(0, 9) == 0) {
            age.Years = 0;
        }
        if (rule == AgeRule::NthYear) {
            age.Years = std::max(1, age.Years);
        }
        if (rule == AgeRule::Rounded5 && Pick(0, 1) == 0) {
            age.Years = 5 * Pick(0, 22);
        }
        if (rule == AgeRule::Bracket) {
            age.UnderYears = Pick(0, 4) == 0 ? OpenBracket : age.Years + Pick(1, 30);
        }
        if (rule == AgeRule::Months || IsExactAgeRule(rule)) {
            age.Months = age.Years == 0 && Pick(0, 1) == 0 ? 0 : Pick(0, 13);
            age.Days = age.Years == 0 && age.Months == 0 ? Pick(0, 2) : Pick(0, 35);
        }
        if (IsExactAgeRule(rule) && Pick(0, 1) == 0) {
            const DaySerial birth = std::max<DaySerial>(FirstDaySerial, event - Pick(0, 120 * 366));
            // A tombstone's age is either count's, so both get tried.
            const bool mason =
                rule == AgeRule::Anniversary || (rule == AgeRule::Tombstone && Pick(0, 1) == 0);
            const AgeSpan counted = mason                    ? NaiveAnniversaryAge(birth, event)
                                    : rule == AgeRule::Exact ? OwnAge(birth, event, false)
                                                             : ColumnAge(birth, event);
            age.Years = counted.Years;
            age.Months = counted.Months;
            age.Days = counted.Days;
        }
        return age;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random_); }

    // A clerk's column subtraction of the birth from the event.
    static AgeSpan ColumnAge(DaySerial birth, DaySerial event)
    {
        const Ymd b = YmdOf(birth);
        const Ymd e = YmdOf(event);
        int days = e.Day - b.Day;
        int months = e.Month - b.Month;
        int years = e.Year - b.Year;
        if (days < 0) {
            days += 30;
            --months;
        }
        if (months < 0) {
            months += 12;
            --years;
        }
        return AgeSpan{years, months, days};
    }

    std::mt19937 Random_;
};

// Where the record's age points, whatever the set: the event less the
// years, months and days at average lengths.
DaySerial Aim(DaySerial event, const RecordedAge& age)
{
    const double back = age.Years * 365.2425 + age.Months * 30.436875 + age.Days;
    return static_cast<DaySerial>(std::max<double>(FirstDaySerial, event - back));
}

std::string Describe(DaySerial event, const RecordedAge& age, AgeRule rule)
{
    const Ymd e = YmdOf(event);
    return std::string(AgeRuleName(rule)) + " at " + std::to_string(e.Year) + "-" + std::to_string(e.Month)
           + "-" + std::to_string(e.Day) + " age " + std::to_string(age.Years) + "y "
           + std::to_string(age.Months) + "m " + std::to_string(age.Days) + "d under "
           + (age.UnderYears ? std::to_string(*age.UnderYears) : std::string("none"));
}

} // namespace

void PrintTo(AgeRule rule, std::ostream* out)
{
    *out << AgeRuleName(rule);
}

namespace {

class BirthRangeOracle : public ::testing::TestWithParam<AgeRule> {};

TEST_P(BirthRangeOracle, every_day_near_the_answer_agrees_with_a_slow_count)
{
    const AgeRule rule = GetParam();
    RecordMaker maker(20261215u + static_cast<unsigned>(rule));
    constexpr int Records = 1500;
    constexpr DaySerial Margin = 45;
    int nonEmpty = 0;
    for (int n = 0; n < Records; ++n) {
        const DaySerial event = maker.Event();
        const RecordedAge age = maker.Age(event, rule);
        const BirthSet set = BirthSetOf(event, age, rule);
        nonEmpty += set.IsEmpty() ? 0 : 1;
        std::vector<DaySerial> centres{Aim(event, age)};
        if (!set.IsEmpty()) {
            centres.push_back(set.First());
            centres.push_back(set.Last());
            if (set.Last() - set.First() < 4000) {
                for (DaySerial day = set.First(); day <= set.Last(); day += Margin) {
                    centres.push_back(day);
                }
            }
        }
        for (const DaySerial centre : centres) {
            const DaySerial from = std::max(FirstDaySerial, centre - Margin);
            const DaySerial to = std::min(event + 2, centre + Margin);
            for (DaySerial day = from; day <= to; ++day) {
                ASSERT_EQ(set.Contains(day), SlowMatches(day, event, age, rule))
                    << Describe(event, age, rule) << ", birth day " << YmdOf(day).Year << "-"
                    << YmdOf(day).Month << "-" << YmdOf(day).Day;
            }
        }
    }
    // The records reach answers, not only empty sets.
    EXPECT_GT(nonEmpty, Records / 3);
}

// A person's records as censuses and registers write them: the true age
// at each event by a random rule, now and then a year or three out, and now
// and then a record of someone else altogether.
struct PersonRecord {
    DaySerial Event;
    RecordedAge Age;
    AgeRule Rule;
};

class PersonMaker {
public:
    explicit PersonMaker(unsigned seed) : Random_(seed) {}

    std::vector<PersonRecord> Records()
    {
        const DaySerial birth = SerialOf(Ymd{Pick(1500, 1900), 1, 1}) + Pick(0, 365);
        std::vector<PersonRecord> records(static_cast<std::size_t>(Pick(1, 6)));
        for (PersonRecord& record : records) {
            record.Event = birth + Pick(0, 90 * 366);
            const bool stranger = Pick(0, 7) == 0;
            const DaySerial born = stranger ? birth + Pick(-20 * 366, 20 * 366) : birth;
            record.Rule = AllAgeRules[static_cast<std::size_t>(Pick(0, AllAgeRules.size() - 1))];
            record.Age = AgeBy(record.Rule, std::min(born, record.Event), record.Event);
            if (Pick(0, 2) == 0) {
                record.Age.Years =
                    std::max(record.Rule == AgeRule::NthYear ? 1 : 0, record.Age.Years + Pick(-3, 3));
                if (record.Age.UnderYears) {
                    record.Age.UnderYears = record.Age.Years + Pick(1, 10);
                }
            }
        }
        return records;
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random_); }

private:
    RecordedAge AgeBy(AgeRule rule, DaySerial birth, DaySerial event)
    {
        const AgeSpan own = OwnAge(birth, event, false);
        switch (rule) {
        case AgeRule::Exact:
            return {own.Years, own.Months, own.Days};
        case AgeRule::Anniversary:
        case AgeRule::ThirtyDay:
        case AgeRule::Tombstone: {
            const AgeSpan mason = NaiveAnniversaryAge(birth, event);
            return {mason.Years, mason.Months, mason.Days};
        }
        case AgeRule::Years:
            return {own.Years};
        case AgeRule::Months:
            return {0, OwnAge(birth, event, true).Months};
        case AgeRule::Rounded5:
            return {own.Years >= 15 ? own.Years - own.Years % 5 : own.Years};
        case AgeRule::NthYear:
            return {own.Years + 1};
        case AgeRule::Bracket: {
            // A column with a top: an open one reaches back to year 1.
            const std::int32_t bottom = std::max(0, own.Years - Pick(0, 5));
            return {bottom, 0, 0, bottom + Pick(std::max(1, own.Years - bottom + 1), 12)};
        }
        }
        return {};
    }

    std::mt19937 Random_;
};

// The oracle's own widening: the year moved, the day held to its month's
// length, the calendar's ends kept.
DaySerial NaiveYearsMoved(DaySerial day, int years)
{
    const Ymd date = YmdOf(day);
    const int year = date.Year + years;
    if (year < 1) {
        return FirstDaySerial;
    }
    if (year > 9999) {
        return LastDaySerial;
    }
    return SerialOf(Ymd{year, date.Month, std::min(date.Day, MonthLength(year, date.Month))});
}

TEST(BestFitOracle, the_answer_is_the_earliest_group_of_days_fitting_the_most_records)
{
    PersonMaker maker(20261216u);
    constexpr int Persons = 400;
    int withLeftOut = 0;
    for (int person = 0; person < Persons; ++person) {
        const std::vector<PersonRecord> records = maker.Records();
        const int tolerance = maker.Pick(0, MaxToleranceYears);
        std::vector<LabelledSet> sets;
        // Each record's days, widened: the listed days themselves without a
        // tolerance, else from its first day moved back to its last moved on.
        DaySerial from = LastDaySerial;
        DaySerial to = FirstDaySerial;
        struct Widened {
            BirthSet Raw;
            DaySerial First;
            DaySerial Last;
        };
        std::vector<Widened> widened;
        for (std::size_t k = 0; k < records.size(); ++k) {
            const PersonRecord& record = records[k];
            const BirthSet set = BirthSetOf(record.Event, record.Age, record.Rule);
            sets.push_back({set, 100 + k});
            if (set.IsEmpty()) {
                widened.push_back({set, 1, 0});
                continue;
            }
            widened.push_back(
                {set, NaiveYearsMoved(set.First(), -tolerance), NaiveYearsMoved(set.Last(), tolerance)});
            from = std::min(from, widened.back().First);
            to = std::max(to, widened.back().Last);
        }
        const auto fitsDay = [&](const Widened& w, DaySerial day) {
            if (w.Raw.IsEmpty()) {
                return false;
            }
            if (tolerance == 0) {
                return w.Raw.Contains(day); // checked against the slow count above
            }
            return day >= w.First && day <= w.Last;
        };
        // Every day of every record, with a margin: its count, the most, and
        // the first day that many records fit.
        int most = 0;
        DaySerial firstOfMost = 0;
        for (DaySerial day = std::max(FirstDaySerial, from - 3); day <= std::min(LastDaySerial, to + 3);
             ++day) {
            int count = 0;
            for (const Widened& w : widened) {
                count += fitsDay(w, day) ? 1 : 0;
            }
            if (count > most) {
                most = count;
                firstOfMost = day;
            }
        }
        const BestFit fit = FindBestFit(sets, tolerance);
        std::vector<std::uint64_t> leftOut;
        std::vector<const Widened*> group;
        for (std::size_t k = 0; k < widened.size(); ++k) {
            if (most > 0 && fitsDay(widened[k], firstOfMost)) {
                group.push_back(&widened[k]);
            } else {
                leftOut.push_back(sets[k].Label);
            }
        }
        ASSERT_EQ(fit.LeftOut, leftOut) << "person " << person;
        ASSERT_EQ(fit.Fitted, group.size()) << "person " << person;
        // The answer: exactly the days every record of the group fits.
        for (DaySerial day = std::max(FirstDaySerial, from - 3); day <= std::min(LastDaySerial, to + 3);
             ++day) {
            const bool shared = !group.empty()
                                && std::all_of(group.begin(), group.end(),
                                               [&](const Widened* w) { return fitsDay(*w, day); });
            ASSERT_EQ(fit.Births.Contains(day), shared)
                << "person " << person << ", tolerance " << tolerance << ", day " << YmdOf(day).Year << "-"
                << YmdOf(day).Month << "-" << YmdOf(day).Day;
        }
        withLeftOut += leftOut.empty() ? 0 : 1;
    }
    // The persons reach both kinds of answer.
    EXPECT_GT(withLeftOut, Persons / 10);
    EXPECT_LT(withLeftOut, Persons - Persons / 10);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, BirthRangeOracle, ::testing::ValuesIn(AllAgeRules),
                         [](const ::testing::TestParamInfo<AgeRule>& info) {
                             std::string name(AgeRuleName(info.param));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace chronika
