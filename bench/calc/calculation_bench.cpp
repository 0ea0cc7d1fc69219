// SPDX-License-Identifier: GPL-3.0-or-later
// RunCalculation in each mode, and the log line, over a spread of real
// dates and ages (a fixed pseudo-random set, so runs compare), with the
// patterns the main window offers. The target is well under 1 us a call.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "calc/calculation.h"
#include "calc/log_line.h"
#include "calendar/day_serial.h"

namespace {

using namespace chronika;

// Each benchmark prepares its data before the timed loop, so only the calculation or the log
// formatting is measured. Inputs restarts its generator from one seed on every call, so all modes
// meet the same births, lifespans and ages and differ only in mode, months flag, pattern and
// qualifier. Run takes one input an iteration and cycles through the set. BM_FormatLogLine instead
// turns the inputs into outcomes first and times FormatLogLine alone.
RegionalSettings DayFirst()
{
    RegionalSettings settings;
    settings.ShortDateFormat = "dd/MM/yyyy";
    return settings;
}

// Birth dates 1600..1999, events up to 100 years later, ages up to 99 years.
std::vector<CalcInput> Inputs(CalcMode mode, bool monthsOnly, const char* pattern, const char* qualifier)
{
    // The standard fixes the generator's output but not how the distributions map it, so the set
    // is the same only under the same standard library.
    std::mt19937 random(1901);
    std::uniform_int_distribution<int> birthSerial(DaySerialFromYmd(1600, 1, 1),
                                                   DaySerialFromYmd(1999, 12, 31));
    std::uniform_int_distribution<int> lifeDays(0, 36524);
    std::uniform_int_distribution<int> years(0, 99);
    std::uniform_int_distribution<int> months(0, 11);
    std::uniform_int_distribution<int> days(0, 30);
    std::vector<CalcInput> inputs(1024);
    for (CalcInput& input : inputs) {
        input.Mode = mode;
        input.BirthDate = birthSerial(random);
        // 36524 days are 100 years with 24 leap days, so a birth on 31 Dec 1999 gives an event no
        // later than 30 Dec 2099.
        input.EventDate = input.BirthDate + lifeDays(random);
        // Braces evaluate their items from left to right, so years, months and days are drawn in a
        // fixed order; a plain function call would not promise that.
        input.Age = AgeSpan{years(random), months(random), days(random)};
        input.MonthsOnly = monthsOnly;
        input.DatePattern = pattern;
        input.Qualifier = qualifier;
    }
    return inputs;
}

void Run(benchmark::State& state, const std::vector<CalcInput>& inputs)
{
    const RegionalSettings settings = DayFirst();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunCalculation(inputs[next], settings));
        // Wraps from 1023 to 0, as the library decides how many iterations run and may ask for
        // more than there are inputs.
        next = (next + 1) % inputs.size();
    }
}

void BM_AgeAtEvent(benchmark::State& state)
{
    Run(state, Inputs(ModeAgeAtEvent, false, "", ""));
}

void BM_AgeAtEventMonthsOnly(benchmark::State& state)
{
    Run(state, Inputs(ModeAgeAtEvent, true, "", ""));
}

void BM_BirthDate(benchmark::State& state)
{
    Run(state, Inputs(ModeBirthDate, false, "dd mmmm yyyyy", "Abt "));
}

void BM_EventDate(benchmark::State& state)
{
    Run(state, Inputs(ModeEventDate, false, "dddd mmmm dd yyyyy", "C "));
}

void BM_EventDateShortDateFormat(benchmark::State& state)
{
    Run(state, Inputs(ModeEventDate, false, "", ""));
}

void BM_FormatLogLine(benchmark::State& state)
{
    const RegionalSettings settings = DayFirst();
    std::vector<CalcOutcome> outcomes;
    for (const CalcInput& input : Inputs(ModeAgeAtEvent, false, "dd mmm yyyyy", "")) {
        outcomes.push_back(RunCalculation(input, settings));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatLogLine(outcomes[next], "dd mmm yyyyy", settings));
        next = (next + 1) % outcomes.size();
    }
}

BENCHMARK(BM_AgeAtEvent);
BENCHMARK(BM_AgeAtEventMonthsOnly);
BENCHMARK(BM_BirthDate);
BENCHMARK(BM_EventDate);
BENCHMARK(BM_EventDateShortDateFormat);
BENCHMARK(BM_FormatLogLine);

} // namespace

// Supplies main, so it must stand outside the unnamed namespace.
BENCHMARK_MAIN();
