// SPDX-License-Identifier: GPL-3.0-or-later
// Day serial conversions over the whole calendar range, against Neri and
// Schneider's as a yardstick; the Julian conversions against our Gregorian
// ones. Both sides are calls into another file, so
// that neither loop gains from seeing that its callee has no side effects.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/calendar/julian_calls.h"
#include "bench/calendar/neri_schneider.h"
#include "calendar/day_serial.h"
#include "calendar/julian_calendar.h"

namespace {

using chronika::FirstDaySerial;
using chronika::LastDaySerial;
using chronika::Ymd;

// Before anything is timed, main walks the whole range and ends the program if our Gregorian
// conversions and the reference disagree anywhere. The loops from date to serial read their dates
// from tables that are built once, on first use, and then shared; the loops from serial to date
// simply count through the serials. One iteration converts every day of the range and folds the
// results into a sum, so that no call can be dropped. SetItems then turns the iterations into a
// number of days converted.
const std::vector<Ymd>& AllDates()
{
    static const std::vector<Ymd> dates = [] {
        std::vector<Ymd> all;
        // Both ends belong to the range, hence the + 1: serials 5 to 7 would be 7 - 5 + 1 = 3
        // days.
        all.reserve(LastDaySerial - FirstDaySerial + 1);
        for (std::int32_t serial = FirstDaySerial; serial <= LastDaySerial; ++serial) {
            // The table comes from the reference and not from our own code, so SameOnWholeRange
            // compares our results with dates worked out independently.
            all.push_back(chronika::bench::NeriSchneiderYmdFromSerial(serial));
        }
        return all;
    }();
    return dates;
}

// The Julian dates of every serial of the range.
const std::vector<Ymd>& AllJulianDates()
{
    static const std::vector<Ymd> dates = [] {
        std::vector<Ymd> all;
        all.reserve(LastDaySerial - FirstDaySerial + 1);
        for (std::int32_t serial = FirstDaySerial; serial <= LastDaySerial; ++serial) {
            // These dates come from our own conversion and serve only as input for
            // BM_DaySerialFromJulianYmd; the check in main covers the Gregorian conversions alone.
            all.push_back(chronika::bench::JulianYmdOf(serial));
        }
        return all;
    }();
    return dates;
}

// Ours must equal the reference on every serial and every valid date.
bool SameOnWholeRange()
{
    // Runs in step with the table, whose entry i is the date of FirstDaySerial + i; the two must
    // start together and advance together.
    std::int32_t serial = FirstDaySerial;
    for (const Ymd& date : AllDates()) {
        const auto ours =
            static_cast<std::int32_t>(chronika::DaySerialFromYmd(date.Year, date.Month, date.Day));
        // Three checks a day: our date to serial, our serial to date, and the reference's own way
        // back from the date it produced. The last shows that the reference's two directions agree
        // with each other.
        if (ours != serial || chronika::YmdFromDaySerial(serial) != date
            || chronika::bench::NeriSchneiderSerialFromYmd(date.Year, date.Month, date.Day) != serial) {
            std::fprintf(stderr, "mismatch at serial %d (%d-%d-%d)\n", serial, date.Year, date.Month,
                         date.Day);
            return false;
        }
        ++serial;
    }
    return true;
}

void SetItems(benchmark::State& state)
{
    // Called after the timed loop, when the iteration count is final. The library divides the
    // items by the time, so the report shows days converted per second, which stays comparable
    // whatever the iteration count.
    state.SetItemsProcessed(state.iterations() * (LastDaySerial - FirstDaySerial + 1));
}

void BM_DaySerialFromYmd(benchmark::State& state)
{
    // Fetched before the loop, so that building the table on first use is not timed.
    const auto& dates = AllDates();
    for (auto _ : state) {
        double sum = 0;
        for (const Ymd& date : dates) {
            sum += chronika::DaySerialFromYmd(date.Year, date.Month, date.Day);
        }
        benchmark::DoNotOptimize(sum);
    }
    SetItems(state);
}

void BM_NeriSchneiderSerialFromYmd(benchmark::State& state)
{
    const auto& dates = AllDates();
    for (auto _ : state) {
        double sum = 0;
        for (const Ymd& date : dates) {
            sum += chronika::bench::NeriSchneiderSerialFromYmd(date.Year, date.Month, date.Day);
        }
        benchmark::DoNotOptimize(sum);
    }
    SetItems(state);
}

void BM_YmdFromDaySerial(benchmark::State& state)
{
    for (auto _ : state) {
        int sum = 0;
        for (std::int32_t serial = FirstDaySerial; serial <= LastDaySerial; ++serial) {
            const Ymd date = chronika::YmdFromDaySerial(serial);
            sum += date.Year + date.Month + date.Day;
        }
        benchmark::DoNotOptimize(sum);
    }
    SetItems(state);
}

void BM_NeriSchneiderYmdFromSerial(benchmark::State& state)
{
    for (auto _ : state) {
        int sum = 0;
        for (std::int32_t serial = FirstDaySerial; serial <= LastDaySerial; ++serial) {
            const Ymd date = chronika::bench::NeriSchneiderYmdFromSerial(serial);
            sum += date.Year + date.Month + date.Day;
        }
        benchmark::DoNotOptimize(sum);
    }
    SetItems(state);
}

void BM_DaySerialFromJulianYmd(benchmark::State& state)
{
    // The first call builds the Julian table here, ahead of the timed loop.
    const auto& dates = AllJulianDates();
    for (auto _ : state) {
        double sum = 0;
        for (const Ymd& date : dates) {
            sum += chronika::DaySerialFromJulianYmd(date.Year, date.Month, date.Day);
        }
        benchmark::DoNotOptimize(sum);
    }
    SetItems(state);
}

void BM_JulianYmdFromDaySerial(benchmark::State& state)
{
    for (auto _ : state) {
        int sum = 0;
        for (std::int32_t serial = FirstDaySerial; serial <= LastDaySerial; ++serial) {
            const Ymd date = chronika::bench::JulianYmdOf(serial);
            sum += date.Year + date.Month + date.Day;
        }
        benchmark::DoNotOptimize(sum);
    }
    SetItems(state);
}

// Milliseconds, because one iteration is a pass over the whole range and not a single conversion.
BENCHMARK(BM_DaySerialFromYmd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DaySerialFromJulianYmd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NeriSchneiderSerialFromYmd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YmdFromDaySerial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JulianYmdFromDaySerial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NeriSchneiderYmdFromSerial)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Comes before the library sees the arguments, so a mismatch gives exit code 1 under any
    // options and no timings are printed for wrong results.
    if (!SameOnWholeRange()) {
        return 1;
    }
    // Written to stderr, which keeps stdout for the benchmark report alone.
    std::fprintf(stderr, "ours equals the reference on all %d days of the range\n",
                 LastDaySerial - FirstDaySerial + 1);
    // Initialize removes the options it knows from argc and argv, so the check that follows must
    // come after it and finds only the leftovers.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
