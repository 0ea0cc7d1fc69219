// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/changeover.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "calendar/changeover_table.h"

namespace chronika {
namespace {

// Checks how a changeover splits the line of day serials into a Julian part and a Gregorian part,
// and how day labels and serials map to each other on both sides. Hand-written rows pin the
// boundary days, the labels left out between them and the lengths of the months around them; a
// walk over the whole range then tests the mapping in both directions for each entry of
// ChangeoverTable. The last test ties the GregorianAlways entry to YmdFromDaySerial. Named
// supplies the entries that the rows refer to.
const Changeover& Named(const char* name)
{
    const Changeover* changeover = ChangeoverNamed(name);
    // A misspelt name in a row ends the test with a message that shows it, instead of a null
    // dereference.
    if (changeover == nullptr)
        throw std::logic_error(std::string("no changeover ") + name);
    return *changeover;
}

// Each changeover's last Julian day and first Gregorian day, with the days
// of the week that the histories give them (0 = Sunday).
TEST(Changeover, each_last_Julian_day_is_followed_by_its_first_Gregorian_day)
{
    const struct {
        const char* name;
        Ymd lastJulian;
        int lastWeekday;
        Ymd firstGregorian;
        int firstWeekday;
    } rows[] = {
        {"rome", {1582, 10, 4}, 4, {1582, 10, 15}, 5},  {"france", {1582, 12, 9}, 0, {1582, 12, 20}, 1},
        {"germany", {1700, 2, 18}, 0, {1700, 3, 1}, 1}, {"britain", {1752, 9, 2}, 3, {1752, 9, 14}, 4},
        {"sweden", {1753, 2, 17}, 3, {1753, 3, 1}, 4},  {"russia", {1918, 1, 31}, 3, {1918, 2, 14}, 4},
        {"greece", {1923, 2, 15}, 3, {1923, 3, 1}, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Changeover& changeover = Named(row.name);
        EXPECT_EQ(changeover.LastJulianDay, row.lastJulian);
        EXPECT_EQ(changeover.FirstGregorianDay, row.firstGregorian);
        // Each label is converted by the rules of its own calendar, but both results lie on one
        // scale of serials. That is why the two days differ by exactly 1 although the labels jump:
        // in Britain 2 Sep 1752 is -53798 and 14 Sep 1752 is -53797.
        const TDateTime last =
            DaySerialFromJulianYmd(row.lastJulian.Year, row.lastJulian.Month, row.lastJulian.Day);
        const TDateTime first =
            DaySerialFromYmd(row.firstGregorian.Year, row.firstGregorian.Month, row.firstGregorian.Day);
        EXPECT_EQ(first, last + 1);
        // This serial is the boundary itself: it is already Gregorian, and the serials below it
        // are Julian.
        EXPECT_EQ(changeover.FirstGregorianSerial, first);
        EXPECT_EQ(DayOfWeek(last), row.lastWeekday);
        EXPECT_EQ(DayOfWeek(first), row.firstWeekday);
        EXPECT_EQ(CalendarInForce(changeover, last), CalendarKind::Julian);
        EXPECT_EQ(CalendarInForce(changeover, first), CalendarKind::Gregorian);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(DayInForceOfSerial(changeover, last), (DayInForce{row.lastJulian, CalendarKind::Julian}));
        EXPECT_EQ(DayInForceOfSerial(changeover, first),
                  (DayInForce{row.firstGregorian, CalendarKind::Gregorian}));
    }
}

TEST(Changeover, table_names_are_unique_and_found)
{
    for (const Changeover& changeover : ChangeoverTable) {
        // Comparing addresses proves more than comparing names: the lookup must return the table's
        // own entry, and if two entries shared a name, at least one of them would fail here.
        EXPECT_EQ(ChangeoverNamed(changeover.Name), &changeover) << changeover.Name;
    }
    // Names match by exact case, and a country's other name is not accepted.
    EXPECT_EQ(ChangeoverNamed("Britain"), nullptr);
    EXPECT_EQ(ChangeoverNamed("england"), nullptr);
    // The two constants must be the same objects that the lookup returns, so code may compare
    // changeovers by address.
    EXPECT_EQ(&GregorianAlways, ChangeoverNamed("gregorian"));
    EXPECT_EQ(&JulianAlways, ChangeoverNamed("julian"));
}

TEST(Changeover, reads_labels_in_the_calendar_in_force_and_none_in_the_gap)
{
    const Changeover& britain = Named("britain");
    const struct {
        const char* name;
        const Changeover* changeover;
        Ymd label;
        std::optional<std::int32_t> serial; // nothing: no date
        // Tells a day that the changeover skipped from a label that is no date for other reasons.
        // Under Britain, 3 Sep 1752 lies between the last Julian and the first Gregorian day and
        // is in the gap; 31 Sep 1752 exists in neither calendar, and 29 Feb 1800 comes after the
        // changeover, where Gregorian rules deny it.
        bool inGap;
    } rows[] = {
        {"Washington's birth, Julian 11 Feb 1732 (Gregorian 22 Feb)", &britain, {1732, 2, 11}, -61307, false},
        {"Julian 29 Feb 1700 under Britain", &britain, {1700, 2, 29}, -72977, false},
        {"Julian 2 Sep 1752, the last Julian day", &britain, {1752, 9, 2}, -53798, false},
        {"3 Sep 1752, left out", &britain, {1752, 9, 3}, std::nullopt, true},
        {"13 Sep 1752, left out", &britain, {1752, 9, 13}, std::nullopt, true},
        {"14 Sep 1752, the first Gregorian day", &britain, {1752, 9, 14}, -53797, false},
        {"29 Feb 1800, Gregorian by then and no leap day", &britain, {1800, 2, 29}, std::nullopt, false},
        {"31 Sep 1752, no day", &britain, {1752, 9, 31}, std::nullopt, false},
        {"Julian 29 Feb 1700 under Germany, left out", &Named("germany"), {1700, 2, 29}, std::nullopt, true},
        {"Julian 19 Feb 1700 under Germany, left out", &Named("germany"), {1700, 2, 19}, std::nullopt, true},
        {"Russia 1 Feb 1918, left out", &Named("russia"), {1918, 2, 1}, std::nullopt, true},
        {"Russia Julian 31 Jan 1918", &Named("russia"), {1918, 1, 31}, 6619, false},
        {"Gregorian always: 29 Feb 1700 is no date", &GregorianAlways, {1700, 2, 29}, std::nullopt, false},
        {"Gregorian always: 1 Jan 0001", &GregorianAlways, {1, 1, 1}, FirstDaySerial, false},
        {"Gregorian always: 31 Dec 9999", &GregorianAlways, {9999, 12, 31}, LastDaySerial, false},
        {"Julian always: Julian 19 Apr 1903", &JulianAlways, {1903, 4, 19}, 1218, false},
        {"Julian always: 1 Jan 0001 lies before the range", &JulianAlways, {1, 1, 1}, std::nullopt, false},
        {"Julian always: 31 Dec 9999 lies after the range",
         &JulianAlways,
         {9999, 12, 31},
         std::nullopt,
         false},
        {"Julian always: 19 Oct 9999, the last day", &JulianAlways, {9999, 10, 19}, LastDaySerial, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Ymd& d = row.label;
        // The range is bounded by serials, not by labels. Under JulianAlways, 1 Jan 0001 lies two
        // days before FirstDaySerial and gives nothing, while 19 Oct 9999 is already the last day,
        // because the calendars are 73 days apart by then.
        const std::optional<TDateTime> serial = DaySerialInForce(*row.changeover, d.Year, d.Month, d.Day);
        EXPECT_EQ(serial.has_value(), row.serial.has_value());
        // Presence is compared on its own above, so a mismatch there is reported without reading
        // an empty optional here.
        if (serial && row.serial)
            EXPECT_EQ(*serial, *row.serial);
        // The validity check and the conversion must agree: a label is valid exactly when it has a
        // serial.
        EXPECT_EQ(IsValidYmdInForce(*row.changeover, d.Year, d.Month, d.Day), row.serial.has_value());
        EXPECT_EQ(IsInChangeoverGap(*row.changeover, d.Year, d.Month, d.Day), row.inGap);
        if (serial)
            EXPECT_EQ(DayInForceOfSerial(*row.changeover, *serial).Date, d);
    }
}

// Brute force over every serial and every changeover: the label in force
// reads back to its serial, and labels increase day by day.
TEST(Changeover, every_serial_round_trips_through_its_label_in_force)
{
    for (const Changeover& changeover : ChangeoverTable) {
        SCOPED_TRACE(changeover.Name);
        int failures = 0;
        // Must sort before the first label of the walk, which is 1 Jan 0001 in the Gregorian
        // calendar and 3 Jan 0001 in the Julian one, or the first serial would count as a failure.
        Ymd previous{};
        // This visits 3652059 serials for each changeover, so the loop compares plainly and calls
        // on GoogleTest just for failures.
        for (std::int32_t serial = FirstDaySerial; serial <= LastDaySerial; ++serial) {
            const DayInForce day = DayInForceOfSerial(changeover, serial);
            const std::optional<TDateTime> back =
                DaySerialInForce(changeover, day.Date.Year, day.Date.Month, day.Date.Day);
            // The expected calendar comes from the boundary serial alone, independently of the
            // Kind under test.
            const bool julian = serial < changeover.FirstGregorianSerial;
            // The empty check comes first, so the value is read only if there is one. The order
            // must be strict: over a gap the label jumps ahead, from 2 to 14 Sep 1752 in Britain,
            // but it never repeats or goes back.
            if (!back || *back != serial || !(previous < day.Date)
                || day.Kind != (julian ? CalendarKind::Julian : CalendarKind::Gregorian)) {
                // Only the first five serials are listed, so that one broken rule does not flood
                // the log; the count goes on and is checked after the walk.
                if (++failures <= 5)
                    ADD_FAILURE() << "serial " << serial;
            }
            previous = day.Date;
        }
        EXPECT_EQ(failures, 0);
    }
}

TEST(Changeover, gives_the_months_as_they_were)
{
    const struct {
        const char* name;
        const Changeover* changeover;
        int year, month;
        // The number of days that exist and the label of the last one part ways when days are
        // missing before the end. September 1752 in Britain has 30 - 11 = 19 days but still ends
        // on the 30th, whereas a gap that reaches the month's end, as in Germany in February 1700,
        // lowers both to 18. A month wholly outside the range gives 0 for both.
        int days, lastDay;
    } rows[] = {
        {"September 1752 in Britain runs 1, 2, 14 .. 30", &Named("britain"), 1752, 9, 19, 30},
        {"February 1700 in Britain has a 29th", &Named("britain"), 1700, 2, 29, 29},
        {"February 1700 under Germany ends on the 18th", &Named("germany"), 1700, 2, 18, 18},
        {"October 1582 under Rome has 21 days", &Named("rome"), 1582, 10, 21, 31},
        {"December 1582 under France has 21 days", &Named("france"), 1582, 12, 21, 31},
        {"February 1753 in Sweden ends on the 17th", &Named("sweden"), 1753, 2, 17, 17},
        {"February 1918 in Russia runs 14 .. 28", &Named("russia"), 1918, 2, 15, 28},
        {"January 1918 in Russia is whole", &Named("russia"), 1918, 1, 31, 31},
        {"February 1923 in Greece ends on the 15th", &Named("greece"), 1923, 2, 15, 15},
        {"February 1900 under Julian always", &JulianAlways, 1900, 2, 29, 29},
        {"February 1900 under Gregorian always", &GregorianAlways, 1900, 2, 28, 28},
        {"January 0001 under Julian always starts on the 3rd", &JulianAlways, 1, 1, 29, 31},
        {"October 9999 under Julian always ends on the 19th", &JulianAlways, 9999, 10, 19, 19},
        {"November 9999 under Julian always lies after the range", &JulianAlways, 9999, 11, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DaysInMonthInForce(*row.changeover, row.year, row.month), row.days);
        EXPECT_EQ(LastDayOfMonthInForce(*row.changeover, row.year, row.month), row.lastDay);
    }
}

TEST(Changeover, gregorian_always_labels_every_serial_as_the_rest_of_the_program)
{
    // A step of 13 days is shorter than half of the shortest month, so each month of the range is
    // sampled at least twice.
    for (std::int32_t serial = FirstDaySerial; serial <= LastDaySerial; serial += 13) {
        const DayInForce day = DayInForceOfSerial(GregorianAlways, serial);
        // ASSERT stops at the first mismatch, since one wrong rule would repeat over thousands of
        // serials.
        ASSERT_EQ(day.Kind, CalendarKind::Gregorian);
        ASSERT_EQ(day.Date, YmdFromDaySerial(serial));
    }
}

} // namespace
} // namespace chronika
