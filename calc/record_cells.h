// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One reading of an age record from its cells, for `chronika-calc range`
// (a CSV row) and the Birth Range window (its controls), and one summary of
// a person's records for both. What is read how:
//
//   cell    read as
//   event   a census code (EW1851, US1880), else a date in any register
//           form, in the calendar in force (ReadDateText); one day only
//   census  a census code, in place of the event
//   years   a whole number; "16-26" or "45+" under the rule bracket; or an
//           age as written (written_age.h): "45 years", "25y 6m", "6 weeks",
//           "3/12" (months), "in his 26th year" (nth-year), the whole age:
//           its months and days cells blank or 0
//   months  a whole number; blank is 0
//   days    a whole number; blank is 0
//   rule    a rule name (age_rule.h); blank leaves the rule open
//
// The rule a record is read by, the first that applies:
//   1. the rule cell (else the caller's default: range's --rule);
//   2. the form of the years cell: "3/12" is months, "in his 5th year"
//      nth-year (written so under any other rule, refused);
//   3. the census's own rule (census_presets.h), else years.
// In a census of ages at last birthday whose infants were written in
// months, an age of 0 years and some months under the census's own rule
// reads by months (EW1851 "0 years 3 months": born 1 Dec to 30 Dec 1850).
//
// What a rule does not read is refused, never dropped: months other than
// 0 need exact, anniversary, thirty-day, tombstone or months; days other
// than 0 need exact, anniversary, thirty-day or tombstone (a gravestone's
// "79 years 9 months 29 days" under years is refused; so is years 45 with months 2147483647). A blank
// or 0 cell says nothing more than the rule's count and is taken. Three
// blank age cells are "no age given".
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/best_fit.h"
#include "calc/birth_records.h"
#include "calc/read_date_text.h"
#include "calc/written_record.h"
#include "calendar/failure.h"

namespace chronika {

enum class RecordCell { Event, Census, Years, Months, Days, Rule };

// "event", "census", "years", "months", "days", "rule": range's column names.
std::string_view RecordCellName(RecordCell cell) noexcept;

// A failure of one cell; what() is the reason alone, without the cell.
class RecordCellFailure : public Failure {
public:
    RecordCellFailure(RecordCell cell, const std::string& reason) : Failure(reason), Cell_(cell) {}
    RecordCell Cell() const noexcept { return Cell_; }

private:
    RecordCell Cell_;
};

// The texts of one record; a cell the caller has not is empty.
struct RecordCells {
    std::string_view Event = {};
    std::string_view Census = {};
    std::string_view Years = {};
    std::string_view Months = {};
    std::string_view Days = {};
    std::string_view Rule = {};
};

struct RecordReading {
    WrittenRecord Record; // the event as a Gregorian day, the rule read by
    BirthSet Births;
};

// The record and its birth days, or RecordCellFailure naming the cell at
// fault. defaultRule stands for a blank rule cell.
RecordReading RecordFromCells(const RecordCells& cells, const DateContext& context,
                              std::optional<AgeRule> defaultRule = std::nullopt);

// A person's answer: what range writes on its line and the window shows.
struct PersonSummary {
    // A set of at most this many days lists them.
    static constexpr std::int64_t MaxCandidates = 7;

    BirthSet Common;           // empty when no day fits, or before a record
    Ymd EarliestDate;          // Common's first and last days as Gregorian
    Ymd LatestDate;            // dates, converted once for every writer
    std::int64_t DayCount = 0; // days in Common
    // Common's days when DayCount <= MaxCandidates, earliest first.
    std::array<DaySerial, MaxCandidates> Candidates{};
    std::size_t CandidateCount = 0;
    std::string Phrase; // the GEDCOM date of Common; empty when it is empty
    std::optional<RecordsConflict> Conflict;
    // Under a tolerance (SummarizeBestFit): the labels of the records the
    // best fit leaves out, in order; always empty from SummarizeRecords.
    std::vector<std::uint64_t> LeftOut;

    bool HasAnswer() const noexcept { return !Common.IsEmpty(); }
    DaySerial Earliest() const noexcept { return Common.First(); }
    DaySerial Latest() const noexcept { return Common.Last(); }
};

// Fills summary from the records, reusing its phrase's storage; the phrase
// writes each day in the calendar in force on it.
void SummarizeRecords(const BirthRecords& records, PersonSummary& summary, const GedcomWriting& writing = {});

// The same from a best fit (best_fit.h): Common is the fit's days, LeftOut
// its records left out. Conflict is nothing while some record fits a day;
// when none does, the first record "fits no birth date", as
// SummarizeRecords says of it.
void SummarizeBestFit(const BestFit& fit, PersonSummary& summary, const GedcomWriting& writing = {});

} // namespace chronika
