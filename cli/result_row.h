// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result columns the batch writes after each record's own fields, as one
// value, and their one writer: both of the batch's roads, the plain one and
// the row calculator, fill a ResultRow and hand it to WriteResultRow.
#include <optional>
#include <span>
#include <string_view>

#include "calc/calculation.h"
#include "calc/csv_writer.h"
#include "calc/log_line.h"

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
    // The three age parts as numbers, in place of the texts above: written
    // as digits (LoggedAgePart), never quoted.
    std::optional<AgeSpan> AgeParts{};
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

namespace detail {

// Writes fields in turn; a run of empty ones (the error, AgeMin, AgeMax
// and gedcom of most rows) goes out as one copy of its delimiters.
class FieldsOut final {
public:
    explicit FieldsOut(CsvWriter& writer) : writer_(writer) {}

    void Put(std::string_view text, bool plain)
    {
        if (text.empty()) {
            ++empty_;
            return;
        }
        writer_.EmptyFields(empty_);
        empty_ = 0;
        if (plain) {
            writer_.PlainField(text);
        } else {
            writer_.Field(text);
        }
    }

    void Put(std::int32_t agePart)
    {
        writer_.EmptyFields(empty_);
        empty_ = 0;
        writer_.Field(LoggedAgePart(agePart));
    }

    void EndRecord()
    {
        writer_.EmptyFields(empty_);
        writer_.EndRecord();
    }

private:
    CsvWriter& writer_;
    std::size_t empty_ = 0;
};

} // namespace detail

// Writes row's fields in the layout's column order and ends the record.
// Inline: where a caller fills a field with nothing, its test folds away
// (the plain road writes a million rows).
inline void WriteResultRow(const ResultRow& row, ResultLayout layout, CsvWriter& writer)
{
    const bool full = layout == ResultLayout::Full;
    detail::FieldsOut out(writer);
    out.Put(row.Answer, row.PlainAnswer);
    out.Put(row.BirthDate, row.PlainDates);
    out.Put(row.EventDate, row.PlainDates);
    if (row.AgeParts) {
        out.Put(row.AgeParts->Years);
        out.Put(row.AgeParts->Months);
        out.Put(row.AgeParts->Days);
    } else {
        out.Put(row.AgeYears, false);
        out.Put(row.Months, false);
        out.Put(row.Days, false);
    }
    if (full) {
        out.Put(StatusWord(row.Status), true);
    }
    out.Put(row.Error, false);
    if (full) {
        out.Put(row.AgeMin, false);
        out.Put(row.AgeMax, false);
        out.Put(row.Gedcom, false);
    }
    out.EndRecord();
}

} // namespace chronika
