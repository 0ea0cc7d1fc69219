// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result columns the batch writes after each record's own fields, as one
// value, and their one writer: both of the batch's roads, the plain one and
// the row calculator, fill a ResultRow and hand it to WriteResultRow.
#include <span>
#include <string_view>

#include "cli/csv_writer.h"

namespace chronika {

enum class RowStatus { Ok, Refused, Error };

// A row's result fields, viewing text that outlives the writing.
struct ResultRow {
    std::string_view Answer{};
    std::string_view BirthDate{};
    std::string_view EventDate{};
    std::string_view AgeYears{};
    std::string_view Months{};
    std::string_view Days{};
    RowStatus Status = RowStatus::Ok;
    std::string_view Error{};
    std::string_view AgeMin{};
    std::string_view AgeMax{};
    std::string_view Gedcom{};
    // Fields the caller knows need no quotes (CsvWriter::PlainField), which
    // spares the look at every byte on the plain road: an age answer of
    // digits and words, dates of a pattern NeverQuoted allows.
    bool PlainAnswer = false;
    bool PlainDates = false;
};

enum class ResultLayout {
    // answer,BirthDate,EventDate,AgeYears,Months,Days,status,error,AgeMin,AgeMax,gedcom
    Full,
    // answer,BirthDate,EventDate,AgeYears,Months,Days,error: scripts written
    // for earlier versions.
    ResultsOnly,
};

// The titles of the layout's columns, in order.
std::span<const std::string_view> ResultTitles(ResultLayout layout) noexcept;

// "ok", "refused", "error".
std::string_view StatusWord(RowStatus status) noexcept;

// Writes row's fields in the layout's column order and ends the record.
void WriteResultRow(const ResultRow& row, ResultLayout layout, CsvWriter& writer);

} // namespace chronika
