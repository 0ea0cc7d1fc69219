// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Works through a register: reads the header line, then calculates each
// record and writes one result record for it: the record's own fields as
// they came, then the result columns. A record that cannot be calculated
// gets its reason, with its line and column, in the error column; the batch
// goes on.
//
// Two roads: the plain one for the rows the main window could take (short
// dates, whole ages), kept fast for registers of millions; and RowCalculator
// for every other row (written dates, GEDCOM values, ages as written,
// ranges) and for every failure, so that each is named by its column.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculation.h"
#include "calc/csv_writer.h"
#include "calc/date_text.h"
#include "cli/calc_request.h"
#include "cli/csv_reader.h"
#include "cli/result_row.h"
#include "cli/row_calculator.h"

namespace chronika {

class BatchRunner {
public:
    struct Totals {
        std::uint64_t Rows = 0;
        std::uint64_t Failed = 0;
    };

    struct Options {
        ResultLayout Layout = ResultLayout::Full;
        AnswerStyle Style;
    };

    // Told of the rows done, every few thousand rows.
    using Progress = std::function<void(std::uint64_t rows)>;

    BatchRunner(const CalcDefaults& defaults, Options options);

    // Throws Failure for input that cannot be read: no header line, a
    // required column missing or named twice, CSV that is not well formed.
    Totals Run(CsvReader& reader, CsvWriter& writer, const Progress& progress = {});

private:
    enum Column : std::size_t {
        ModeColumn,
        BirthColumn,
        EventColumn,
        YearsColumn,
        MonthsColumn,
        DaysColumn,
        PatternColumn,
        QualifierColumn,
        MonthsOnlyColumn,
        CalendarColumn,
        RuleColumn,
        ColumnCount
    };

    void ReadHeader(const std::vector<std::string_view>& names, std::uint64_t line);
    std::string_view Cell(const std::vector<std::string_view>& fields, Column column) const;
    // recordText: the record as read when no field of it was quoted.
    void CalculateRecord(const std::vector<std::string_view>& fields, std::string_view recordText,
                         std::uint64_t line, CsvWriter& writer);
    // The plain road; false when the row needs the other.
    bool CalculatePlain(const std::vector<std::string_view>& fields, CsvWriter& writer);
    void CalculateWritten(const std::vector<std::string_view>& fields, std::uint64_t line, CsvWriter& writer);
    void WriteFailure(std::string_view reason, CsvWriter& writer);

    // Each logged date column keeps its last date written, for the same
    // reason the field reader keeps its last text read.
    struct LastText {
        TDateTime Date = 0;
        std::uint64_t PatternVersion = 0; // of input_.DatePattern
        const Changeover* Calendar = nullptr;
        std::string Text;
        bool Filled = false;
    };
    // The date by input_.DatePattern in the calendar in force under
    // input_.Calendar; ymd, when given, is the date's Gregorian triple.
    const std::string& LogDate(LastText& last, TDateTime date, const Ymd* ymd) const;

    const CalcDefaults& defaults_;
    Options options_;
    RowCalculator rowCalculator_;
    RowResult rowResult_;
    std::array<std::optional<std::size_t>, ColumnCount> columns_{};
    std::size_t headerFields_ = 0;
    std::vector<std::string> headerTitles_; // for the column a short record lacks
    Totals totals_;
    CalcFieldReader fieldReader_;
    // Reused from record to record, so that their strings keep their buffers.
    CalcInput input_;
    CalcOutcome outcome_;
    // Whether input_'s pattern and qualifier are the defaults, taken for an
    // empty cell; the pattern's version counts its changes.
    bool patternIsDefault_ = false;
    bool qualifierIsDefault_ = false;
    std::uint64_t patternVersion_ = 0;
    // The plain road's gedcom value, kept for its buffer.
    std::string gedcom_;
    // No date written by the pattern needs quotes in the output.
    bool plainDates_ = false;
    // The pattern read once, when it is of a fixed-width form.
    std::optional<FixedWidthDate> fixedDates_;
    LastText birthText_;
    LastText eventText_;
};

} // namespace chronika
