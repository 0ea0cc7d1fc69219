// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/result_row.h"

#include <array>

namespace chronika {

namespace {

constexpr std::array<std::string_view, 11> FullTitles{"answer", "BirthDate", "EventDate", "AgeYears",
    "Months", "Days", "status", "error", "AgeMin", "AgeMax", "gedcom"};
constexpr std::array<std::string_view, 7> ResultsOnlyTitles{
    "answer", "BirthDate", "EventDate", "AgeYears", "Months", "Days", "error"};
constexpr std::array<std::string_view, 3> StatusWords{"ok", "refused", "error"};

// Empty fields need neither quotes nor a look at their bytes.
void WriteField(std::string_view text, bool plain, CsvWriter& writer)
{
    if (plain || text.empty()) {
        writer.PlainField(text);
    } else {
        writer.Field(text);
    }
}

} // namespace

std::span<const std::string_view> ResultTitles(ResultLayout layout) noexcept
{
    if (layout == ResultLayout::ResultsOnly) {
        return ResultsOnlyTitles;
    }
    return FullTitles;
}

std::string_view StatusWord(RowStatus status) noexcept
{
    return StatusWords[static_cast<std::size_t>(status)];
}

void WriteResultRow(const ResultRow& row, ResultLayout layout, CsvWriter& writer)
{
    WriteField(row.Answer, row.PlainAnswer, writer);
    WriteField(row.BirthDate, row.PlainDates, writer);
    WriteField(row.EventDate, row.PlainDates, writer);
    WriteField(row.AgeYears, false, writer);
    WriteField(row.Months, false, writer);
    WriteField(row.Days, false, writer);
    if (layout == ResultLayout::Full) {
        writer.PlainField(StatusWord(row.Status));
    }
    WriteField(row.Error, false, writer);
    if (layout == ResultLayout::Full) {
        WriteField(row.AgeMin, false, writer);
        WriteField(row.AgeMax, false, writer);
        WriteField(row.Gedcom, false, writer);
    }
    writer.EndRecord();
}

} // namespace chronika
